// tunedeck through a screen reader's eyes and by keyboard alone: every window and dialog names
// each of its controls in Chinese, the position, volume and balance bars say their values, and
// Tab follows the layout of the dialogs.
#include "FakeMedia.h"
#include "PlayerFixture.h"

#include "player/CheckListView.h"
#include "player/MediaOpenDialog.h"
#include "player/Panels.h"
#include "player/PlaybackTimers.h"
#include "player/PlayerWindowShell.h"

#include "platform/banner/ScrollingBanner.h"
#include "platform/help/HelpWindow.h"
#include "platform/testing/AccessibleChecks.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAccessibleValueInterface>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <string>

namespace player_test {

namespace {

using testing_support::accessibilityFaults;
using testing_support::tabOrderFaults;
using testing_support::u8;

using testing_support::lines;
// Qt keeps ownership of the interface, so callers do not delete it; it is valid as long as the
// widget lives.
QAccessibleInterface* accessible(QWidget* widget)
{
    return QAccessible::queryAccessibleInterface(widget);
}

using testing_support::CurrentFolder;

class AccessibilityTest : public PlayerFixture {
protected:
    FakeMedia media;

    // The player with a short list and its own dialogs (no scripted picker, no skin question).
    std::unique_ptr<player::Tunedeck> player()
    {
        writeProgramFile(player::kPathListFile, "/m/first.mp3\r\n/m/second.mp3\r\n");
        writeProgramFile(player::kNameListFile, "first.mp3\r\nsecond.mp3\r\n");
        // This method shares its name with the namespace, but a name before :: is looked up
        // without regard to functions, so player:: still means the namespace here.
        player::PlayerOptions o = options({}, &media);
        o.filePicker = nullptr;
        auto deck = std::make_unique<player::Tunedeck>(o);
        deck->window().show();
        return deck;
    }
};

// A row takes a callback instead of returning its window, because a modal dialog exists only while
// its own loop runs and has to be inspected from inside it.
struct WindowRow {
    const char* what;
    // Shows the window (a modal one inside its loop) and hands it to `inspect`.
    std::function<void(player::Tunedeck&, const std::function<void(QWidget&)>& inspect)> withWindow;
    QStringList decorative;
    bool isDialog;
};

TEST_F(AccessibilityTest, EveryWindowNamesEachControlAndTabFollowsTheLayout)
{
    // The help row needs a help.chm, so a copy is put in a folder of the test's own and that
    // folder is made current before any window opens.
    const QString shipped = testing_support::distFolder() + QStringLiteral("help.chm");
    ASSERT_TRUE(QFileInfo::exists(shipped)) << shipped.toStdString();
    QDir().mkpath(path(QStringLiteral("current")));
    ASSERT_TRUE(QFile::copy(shipped, path(QStringLiteral("current/help.chm"))));
    CurrentFolder here(path(QStringLiteral("current")));

    const WindowRow rows[] = {
        {"main window", [](player::Tunedeck& deck, const auto& inspect) { inspect(deck.window()); },
            {QStringLiteral("Agent1")}, false},
        {"main window, collapsed",
            [](player::Tunedeck& deck, const auto& inspect) {
                // The second toggle puts the window back, since the following rows use the same
                // player and expect it at full size.
                deck.window().toggleCollapsed();
                inspect(deck.window());
                deck.window().toggleCollapsed();
            },
            {QStringLiteral("Agent1")}, false},
        {"help",
            [](player::Tunedeck& deck, const auto& inspect) {
                deck.window().menus.helpAction->trigger();
                // ASSERT_NE leaves only this lambda. inspect is then not called, so the seen check
                // below reports the row as well.
                ASSERT_NE(deck.shell().help().window(), nullptr);
                inspect(*deck.shell().help().window());
            },
            {}, false},
        {"media files",
            [](player::Tunedeck& deck, const auto& inspect) {
                player::MediaOpenDialog picker(&deck.window());
                // pickFiles does not return until the dialog closes, so the call is handed to
                // inspectModal together with the inspection.
                EXPECT_TRUE(testing_support::inspectModal(
                    [&] { picker.pickFiles(QStringLiteral("MP3 文件|*.mp3")); }, inspect));
            },
            {}, true},
        {"skin file",
            [](player::Tunedeck& deck, const auto& inspect) {
                EXPECT_TRUE(testing_support::inspectModal([&] { deck.shell().changeSkin(); }, inspect));
            },
            {}, true},
    };
    auto deck = player();
    for (const WindowRow& row : rows) {
        // Without this flag, a row whose window never appeared would pass without having checked
        // anything.
        bool seen = false;
        row.withWindow(*deck, [&](QWidget& shown) {
            seen = true;
            const QStringList faults = testing_support::windowFaults(&shown, row.decorative, row.isDialog);
            EXPECT_TRUE(faults.isEmpty()) << row.what << ":\n" << lines(faults).toStdString();
        });
        EXPECT_TRUE(seen) << row.what;
    }
    // Covers all the rows at once: opening any of the windows must not have brought up a message.
    EXPECT_TRUE(errorTexts().isEmpty()) << lines(errorTexts()).toStdString();
}

TEST_F(AccessibilityTest, PositionBarReadsHowFarTheTrackHasPlayed)
{
    auto deck = player();
    player::PlayerWindow& w = deck->window();
    // The interface is fetched once and asked again after each step, so the loop below also shows
    // that its answers follow the thumb.
    QAccessibleInterface* bar = accessible(w.positionPanel);
    ASSERT_EQ(bar->role(), QAccessible::Slider);
    EXPECT_EQ(u8(bar->text(QAccessible::Name)), "播放位置");
    EXPECT_EQ(bar->childCount(), 0) << "the thumb is the bar's value, not a button of its own";
    QAccessibleValueInterface* value = bar->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->minimumValue().toDouble(), 0.0);
    EXPECT_EQ(value->maximumValue().toDouble(), 100.0);

    // The fake device throws from Length() until a file is open, so a track is started before the
    // ticks ask about it.
    deck->playlistController().selectByUser(0);
    deck->transport().playSelected();
    struct Step {
        qint64 position;
        const char* time;
        double percent;
    };
    // 60 s long, 408 pixels of travel: at 30 s the thumb stands at 204, at 30.15 s one pixel on.
    const Step steps[] = {{0, "00:00", 0}, {30000, "00:30", 50}, {30150, "00:30", 50}, {45000, "00:45", 75}};
    for (const Step& step : steps) {
        // The fake's clock is set by hand and both ticks are called directly, so no real time has
        // to pass between steps.
        media.position = step.position;
        deck->timers().positionTick();
        deck->timers().playTimeTick();
        // Integer division drops the fraction: 408 * 30150 / 60000 gives 205, and 45000 gives 306.
        // At 205 of 408 the exact share is about 50.2, yet 50 is expected, so the percentage is a
        // whole number. The step stops here if the thumb is wrong, as the later checks would mean
        // little.
        ASSERT_EQ(w.positionThumb->x(), int(408 * step.position / 60000)) << step.position;
        EXPECT_EQ(u8(bar->text(QAccessible::Value)), step.time) << step.position;
        EXPECT_EQ(value->currentValue().toDouble(), step.percent) << step.position;
    }
}

TEST_F(AccessibilityTest, VolumeAndBalanceBarsSayTheirValues)
{
    auto deck = player();
    player::PlayerWindow& w = deck->window();
    const struct {
        // The two values differ in sign because balance runs to both sides of 0, while volume
        // starts at 0.
        QScrollBar* bar;
        const char* name;
        int value;
    } rows[] = {{w.volumeBar, "音量", 30}, {w.balanceBar, "声道平衡", -40}};
    for (const auto& row : rows) {
        row.bar->setValue(row.value);
        QAccessibleInterface* iface = accessible(row.bar);
        EXPECT_EQ(u8(iface->text(QAccessible::Name)), row.name);
        ASSERT_NE(iface->valueInterface(), nullptr) << row.name;
        EXPECT_EQ(iface->valueInterface()->currentValue().toInt(), row.value) << row.name;
        EXPECT_TRUE(testing_support::tabChain(&w).contains(row.bar)) << row.name << ": reached by Tab";
        // One press of the right arrow is one single step, so 30 becomes 31 and -40 becomes -39.
        // The same interface must give the new value.
        QTest::keyClick(row.bar, Qt::Key_Right);
        EXPECT_EQ(iface->valueInterface()->currentValue().toInt(), row.value + 1)
            << row.name << ": moved by keys";
    }
}

TEST_F(AccessibilityTest, ButtonsWithEnglishCaptionsAreReadInChinese)
{
    auto deck = player();
    player::PlayerWindow& w = deck->window();
    const struct {
        QPushButton* button;
        const char* caption;
        const char* name;
    } rows[] = {
        {w.playButton, "play", "播放"},
        {w.pauseButton, "pause", "暂停"},
        {w.stopButton, "stop", "停止"},
        {w.nextButton, "next", "下一首"},
        {w.previousButton, "pre", "上一首"},
        {w.keyboardAddButton, "BitBtn1", "添加文件"},
        {w.keyboardRemoveButton, "Button1", "删除所选歌曲"},
    };
    for (const auto& row : rows) {
        // Caption and accessible name are checked apart, so a translation put into the visible
        // text would fail here.
        EXPECT_EQ(u8(row.button->text()), row.caption) << "the caption stays the design's";
        EXPECT_EQ(u8(accessible(row.button)->text(QAccessible::Name)), row.name) << row.caption;
    }
    // The button labelled "stop" pauses: its description says so.
    EXPECT_TRUE(accessible(w.stopButton)->text(QAccessible::Description).contains(QStringLiteral("暂停")));
    // The banner reads the whole title, not the strip scrolled into view.
    deck->transport().setBanner(QStringLiteral("第二首"));
    // Only the end is compared, which leaves room for words before the title in the description.
    EXPECT_TRUE(accessible(w.banner)->text(QAccessible::Description).endsWith(QStringLiteral("第二首")));
}

} // namespace

} // namespace player_test
