// Playing from the main window: the command line, the transport, the timers, the bar, volume and balance.
#include "WindowFixture.h"

namespace player_test {

// The window comes first: a file from the command line is opened once the window has been
// painted, and a file that fails shows its box over the shown window.
TEST_F(WindowTest, CommandLineFilePlaysRightAfterTheFirstPaintWithTheFullNameInTheBanner)
{
    writeProgramFile(player::kPathListFile, "/m/t0.mp3\r\n");
    writeProgramFile(player::kNameListFile, "t0.mp3\r\n");
    auto deck = makePlayer({QStringLiteral("/music/a b.mp3"), QStringLiteral("ignored")}, &media);
    PaintCounter painted(deck->window().centralWidget());
    int paintsAtOpen = -1;
    media.opening = [&] { paintsAtOpen = painted.count; };
    EXPECT_TRUE(media.opened.isEmpty());
    EXPECT_EQ(deck->playlist().paths.count(), 1); // the later steps did not wait

    deck->window().show();
    ASSERT_TRUE(testing_support::waitUntil([&] { return !media.played.isEmpty(); }, 10000));
    EXPECT_GT(paintsAtOpen, 0);
    EXPECT_EQ(media.played, QStringList {"/music/a b.mp3"});
    EXPECT_EQ(deck->window().banner->text(), QStringLiteral("Tunemesa☆★▽◢a b.mp3"));
    EXPECT_EQ(deck->playlist().paths.items(), QStringList {"/m/t0.mp3"});
}

TEST_F(WindowTest, ACommandLineFileThatCannotOpenIsReportedOverTheWindowAndStartUpGoesOn)
{
    writeProgramFile(player::kPathListFile, "/m/t0.mp3\r\n");
    media.unplayable.insert(QStringLiteral("/bad.mp3"));
    auto deck = makePlayer({QStringLiteral("/bad.mp3")}, &media);
    EXPECT_EQ(deck->playlist().paths.count(), 1); // later steps ran
    EXPECT_EQ(programFile(player::kNameListFile), QByteArray()); // and created the missing file
    EXPECT_TRUE(errorTexts().isEmpty());

    QWidget* ownerOfTheBox = nullptr;
    bool windowShown = false;
    testing_support::messageBoxes().answer = [&](const platform::MessageBoxRequest&) {
        ownerOfTheBox = platform::dialogOwner(nullptr);
        windowShown = deck->window().isVisible();
        return platform::MsgResult::Ok;
    };
    deck->window().show();
    ASSERT_TRUE(testing_support::waitUntil([] { return !errorTexts().isEmpty(); }, 10000));
    EXPECT_EQ(errorTexts(), QStringList {"The device cannot open /bad.mp3"});
    EXPECT_TRUE(windowShown);
    EXPECT_EQ(ownerOfTheBox, &deck->window());
    EXPECT_EQ(deck->window().banner->text(), player::kBannerInitialText);
}

TEST_F(WindowTest, StopButtonPausesAndResumesStopCommandStops)
{
    auto deck = playerWithTracks(2);
    deck->transport().loadAndPlay(QStringLiteral("/m/t0.mp3"));
    button(*deck, "Button6")->click();
    EXPECT_EQ(media.mode, MediaMode::Paused);
    button(*deck, "Button6")->click();
    EXPECT_EQ(media.mode, MediaMode::Playing);
    platform::invokeCommand(action(*deck, "N16"));
    EXPECT_EQ(media.mode, MediaMode::Stopped);
}

TEST_F(WindowTest, TransportCommandsWithoutADeviceShowTheDeviceError)
{
    auto deck = playerWithTracks(1);
    button(*deck, "Button4")->click();
    platform::invokeCommand(action(*deck, "N9"));
    platform::invokeCommand(action(*deck, "N8"));
    EXPECT_EQ(errorTexts(), (QStringList {"No MCI device open", "No MCI device open", "No MCI device open"}));
}

struct TickCase {
    const char* name;
    const char* timerName;
    bool loopPlay;
};

class TickLoadFailure : public WindowTest, public ::testing::WithParamInterface<TickCase> { };

// Driven by the window's own timers, so the error goes the way a real tick's does.
TEST_P(TickLoadFailure, ShowsTheDeviceTextAndLeavesLaterTicksIdle)
{
    auto deck = playerWithTracks(2);
    if (GetParam().loopPlay) {
        platform::invokeCommand(action(*deck, "N33"));
        deck->playlist().names.setChecked(0, true);
    }
    media.unplayable.insert(QStringLiteral("/m/t0.mp3"));
    media.open = true; // a track has just ended
    media.mode = MediaMode::Stopped;
    deck->timers().followDevice(); // as after the command that started it
    int ticks = 0;
    QObject::connect(
        control<platform::Timer>(*deck, GetParam().timerName), &platform::Timer::timeout, [&] { ++ticks; });

    ASSERT_TRUE(testing_support::waitUntil([] { return !errorTexts().isEmpty(); }, 10000));
    EXPECT_EQ(errorTexts(), QStringList {"The device cannot open /m/t0.mp3"});
    EXPECT_FALSE(media.open);
    EXPECT_EQ(media.mode, MediaMode::NoMode);

    // With nothing open the tick has nothing to do until a command: it sleeps. A control timer
    // shows that time went by meanwhile.
    platform::Timer* timer = control<platform::Timer>(*deck, GetParam().timerName);
    ASSERT_TRUE(testing_support::waitUntil([&] { return timer->asleep(); }, 10000));
    const int failedAt = ticks;
    platform::Timer controlTimer(nullptr, 50, true);
    int controlTicks = 0;
    controlTimer.onTimer = [&] { ++controlTicks; };
    ASSERT_TRUE(testing_support::waitUntil([&] { return controlTicks >= 4; }, 10000));
    EXPECT_EQ(ticks, failedAt);
    EXPECT_TRUE(timer->enabled());
    EXPECT_EQ(errorTexts().size(), 1);
    EXPECT_TRUE(media.opened.isEmpty());
    EXPECT_TRUE(media.played.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Timers, TickLoadFailure,
    ::testing::Values(TickCase {"AutoAdvance", "Timer1", false}, TickCase {"LoopPlay", "Timer6", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTest, LoopPlayToggleSwapsTheTwoTimers)
{
    auto deck = playerWithTracks(1);
    platform::invokeCommand(action(*deck, "N33"));
    EXPECT_TRUE(action(*deck, "N33")->isChecked());
    EXPECT_FALSE(control<platform::Timer>(*deck, "Timer1")->enabled());
    EXPECT_TRUE(control<platform::Timer>(*deck, "Timer6")->enabled());
    platform::invokeCommand(action(*deck, "N33"));
    EXPECT_FALSE(action(*deck, "N33")->isChecked());
    EXPECT_TRUE(control<platform::Timer>(*deck, "Timer1")->enabled());
    EXPECT_FALSE(control<platform::Timer>(*deck, "Timer6")->enabled());
}

TEST_F(WindowTest, ThumbAndTimeLabelFollowThePlayingTrack)
{
    auto deck = playerWithTracks(1);
    deck->window().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&deck->window()));
    deck->transport().loadAndPlay(QStringLiteral("/m/t0.mp3"));
    media.length = 240000;
    media.position = 120000;
    deck->timers().positionTick();
    deck->timers().playTimeTick();
    EXPECT_EQ(deck->window().positionThumb->x(), 204);
    EXPECT_EQ(deck->window().playTimeLabel->text(), QStringLiteral("02:00"));
    media.position = 239000; // last 1200 ms: the thumb rests
    deck->timers().positionTick();
    EXPECT_EQ(deck->window().positionThumb->x(), 204);
    button(*deck, "Button5")->click(); // paused: the label keeps its text
    media.position = 0;
    deck->timers().playTimeTick();
    EXPECT_EQ(deck->window().playTimeLabel->text(), QStringLiteral("02:00"));
}

// What the screen shows of the bar after the thumb jumps (a track change): one thumb, at its new
// place. Read from the window's backing store, which holds what was painted, not a fresh render.
TEST_F(WindowTest, AfterAJumpTheBarShowsOneThumb)
{
    auto deck = playerWithTracks(2);
    player::PlayerWindow& window = deck->window();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QWidget* bar = window.positionPanel->client();
    PaintCounter barPainted(bar);
    const auto thumbRuns = [&] {
        const QImage screen = window.screen()->grabWindow(window.winId()).toImage();
        const QPoint row = bar->mapTo(&window, QPoint(0, window.positionThumb->height() / 2));
        const QRgb background = screen.pixel(row.x() + bar->width() - 1, row.y());
        QList<QPair<int, int>> runs; // left edge and width of each stretch that is not background
        for (int x = 0; x < bar->width(); ++x) {
            if (screen.pixel(row.x() + x, row.y()) == background)
                continue;
            if (!runs.isEmpty() && runs.last().first + runs.last().second == x)
                ++runs.last().second;
            else
                runs.append({x, 1});
        }
        return runs;
    };
    const auto showPosition = [&](qint64 position) {
        media.position = position;
        const int before = barPainted.count;
        QCoreApplication::sendPostedEvents(&deck->timers()); // the look after the command
        deck->timers().positionTick();
        return testing_support::waitUntil([&] { return barPainted.count > before; }, 10000);
    };
    media.length = 40800; // ten pixels a second
    deck->transport().loadAndPlay(QStringLiteral("/m/t0.mp3"));
    ASSERT_TRUE(showPosition(30000));
    ASSERT_EQ(window.positionThumb->x(), 300);
    EXPECT_EQ(thumbRuns(), (QList<QPair<int, int>> {{300, 25}}));

    deck->transport().next(); // another track, from its start
    ASSERT_TRUE(showPosition(1000));
    ASSERT_EQ(window.positionThumb->x(), 10);
    EXPECT_EQ(thumbRuns(), (QList<QPair<int, int>> {{10, 25}}));
}

// Nobody sees a hidden window: the thumb's poll and the banner do not wake and nothing is painted,
// whatever plays meanwhile; shown again, both stand where the track and the clock say at once.
TEST_F(WindowTest, AHiddenWindowNeitherWakesNorPaintsAndCatchesUpWhenShown)
{
    auto deck = playerWithTracks(2);
    player::PlayerWindow& window = deck->window();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    platform::Timer* poll = control<platform::Timer>(*deck, "Timer5");
    int polls = 0;
    QObject::connect(poll, &platform::Timer::timeout, [&] { ++polls; });
    media.length = 40800;
    deck->transport().loadAndPlay(QStringLiteral("/m/t0.mp3"));
    ASSERT_TRUE(testing_support::waitUntil([&] { return polls > 0 && window.banner->isSeen(); }, 10000));

    window.hide();
    ASSERT_FALSE(window.banner->isSeen());
    PaintCounter bannerPainted(window.banner);
    PaintCounter barPainted(window.positionPanel->client());
    const int pollsWhenHidden = polls;
    media.position = 20000;
    deck->transport().next();
    int seconds = 0; // the play-time tick goes on: the positive control
    QObject::connect(deck->timers().playTimeTimer, &platform::Timer::timeout, [&] { ++seconds; });
    ASSERT_TRUE(testing_support::waitUntil([&] { return seconds >= 2; }, 10000));
    EXPECT_EQ(polls, pollsWhenHidden);
    EXPECT_TRUE(poll->asleep());
    EXPECT_EQ(bannerPainted.count, 0);
    EXPECT_EQ(barPainted.count, 0);
    EXPECT_EQ(window.positionThumb->x(), 0);

    media.position = 20000;
    window.show();
    ASSERT_TRUE(testing_support::waitUntil([&] { return window.positionThumb->x() == 200; }, 10000));
    EXPECT_FALSE(poll->asleep());
}

TEST_F(WindowTest, AnyButtonOnTheBarSeeksButThePressOnTheThumbDoesNot)
{
    auto deck = playerWithTracks(1);
    deck->window().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&deck->window()));
    deck->transport().loadAndPlay(QStringLiteral("/m/t0.mp3"));
    media.length = 408000;
    QTest::mousePress(deck->window().positionPanel->client(), Qt::RightButton, {}, QPoint(216, 5));
    EXPECT_EQ(media.seeks, QList<qint64> {203500});
    EXPECT_EQ(media.mode, MediaMode::Playing);
    QTest::mousePress(deck->window().positionThumb, Qt::RightButton, {}, QPoint(3, 3));
    QTest::mouseClick(deck->window().positionThumb, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(media.seeks.size(), 1);
    EXPECT_TRUE(errorTexts().isEmpty());
}

TEST_F(WindowTest, VolumeAndBalanceSetLabelsAndChannelLevels)
{
    auto deck = playerWithTracks(1);
    deck->window().volumeBar->setValue(37);
    EXPECT_EQ(deck->window().levelLabel->text(), QStringLiteral("音量:37%"));
    EXPECT_EQ(platform::waveOutVolume(), 0x5EAB5EABu);
    deck->window().volumeBar->setValue(10);
    deck->window().balanceBar->setValue(60);
    EXPECT_EQ(deck->window().levelLabel->text(), QStringLiteral("平衡:右60%"));
    EXPECT_EQ(platform::waveOutVolume(), (10u * 655) << 16 | 3u * 655);
    deck->window().volumeBar->setValue(20); // both equal again until the balance moves
    EXPECT_EQ(platform::waveOutVolume(), (20u * 655) << 16 | 20u * 655);
    deck->window().balanceBar->setValue(-100);
    EXPECT_EQ(deck->window().levelLabel->text(), QStringLiteral("平衡:左100%"));
    EXPECT_EQ(platform::waveOutVolume(), 20u * 655);
}

} // namespace player_test
