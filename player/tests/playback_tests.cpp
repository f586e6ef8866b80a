// The window with the real media device on the silent sink and short generated tracks, driven
// tick by tick (the polling timers are stopped and their handlers called by the test).
#include "PlayerFixture.h"

#include "assets/synth/Synth.h"

#include "platform/banner/ScrollingBanner.h"
#include "platform/menus/MenuCommands.h"
#include "platform/timer/Timer.h"

#include <QPushButton>

namespace {

using player::MediaMode;
using player_test::PlayerFixture;

class Playback : public PlayerFixture {
protected:
    QStringList tracks;

    void SetUp() override
    {
        PlayerFixture::SetUp();
        QByteArray paths, names;
        for (int i = 0; i < 3; ++i) {
            synth::Buffer b;
            synth::addTone(b, 0, 0.4, synth::noteFrequency(60 + 4 * i), synth::noteFrequency(60 + 4 * i),
                synth::Wave::Sine, 0.5);
            const QString file = path(QStringLiteral("tracks/tone%1.wav").arg(i));
            synth::writeFile(file.toStdString(), synth::waveBytes(b));
            tracks << file;
            paths += file.toLocal8Bit() + "\r\n";
            names += QStringLiteral("tone%1.wav\r\n").arg(i).toLocal8Bit();
        }
        writeProgramFile(player::kPathListFile, paths);
        writeProgramFile(player::kNameListFile, names);
    }

    std::unique_ptr<player::TForm1> stillForm(const QStringList& arguments = {})
    {
        auto form = makeForm(arguments);
        for (platform::Timer* t : {form->Timer1, form->Timer2, form->Timer5, form->Timer6})
            t->onTimer = nullptr; // the test ticks them itself
        return form;
    }

    static bool waitForMode(player::TForm1& form, MediaMode mode)
    {
        return testing_support::waitUntil([&] { return form.qavrinplay().Mode() == mode; }, 10000);
    }
};

TEST_F(Playback, AfterTheLastEntryOneTickSelectsZeroAndTheNextPlaysEntryOne)
{
    auto form = stillForm();
    form->playlist().checkshowUserSelect(2);
    form->checkshowDblClick();
    EXPECT_EQ(form->SecretPanel1->text(), QStringLiteral("Tunemesa☆★▽◢tone2"));
    ASSERT_TRUE(waitForMode(*form, MediaMode::Stopped)); // the track ends

    form->Timer1Timer();
    EXPECT_EQ(form->playlist().check.itemIndex(), 0);
    EXPECT_EQ(form->qavrinplay().Mode(), MediaMode::Stopped);
    EXPECT_EQ(form->qavrinplay().fileName(), tracks[2]);

    form->Timer1Timer();
    EXPECT_EQ(form->qavrinplay().fileName(), tracks[1]);
    EXPECT_EQ(form->playlist().check.itemIndex(), 1);
    EXPECT_EQ(form->playlist().checkshow.itemIndex(), 1);
    EXPECT_EQ(form->SecretPanel1->text(), QStringLiteral("Tunemesa☆★▽◢tone1"));
    EXPECT_TRUE(testing_support::messageBoxes().shown.empty());
}

TEST_F(Playback, LoopPlayLeavesTheLastMarkedEntryPlayingAndRestartsIt)
{
    auto form = stillForm();
    form->playlist().checkshow.setChecked(0, true);
    form->playlist().checkshow.setChecked(2, true);
    platform::invokeCommand(form->N33);
    form->LoadAndPlay(tracks[1]);
    form->Timer6Timer(); // still playing: nothing
    EXPECT_EQ(form->qavrinplay().fileName(), tracks[1]);
    ASSERT_TRUE(waitForMode(*form, MediaMode::Stopped));
    form->Timer6Timer();
    EXPECT_EQ(form->qavrinplay().fileName(), tracks[2]);
    EXPECT_EQ(form->SecretPanel1->text(), QStringLiteral("Tunemesa☆★▽◢tone2"));
    EXPECT_EQ(form->qavrinplay().Mode(), MediaMode::Playing);
    ASSERT_TRUE(waitForMode(*form, MediaMode::Stopped));
    form->Timer6Timer();
    EXPECT_EQ(form->qavrinplay().Mode(), MediaMode::Playing);
    EXPECT_EQ(form->qavrinplay().fileName(), tracks[2]);
}

TEST_F(Playback, StopLeadsToTheNextEntryAndTheStopButtonPauses)
{
    auto form = stillForm();
    form->playlist().checkshowUserSelect(0);
    form->checkshowDblClick();
    form->Button6->click();
    EXPECT_EQ(form->qavrinplay().Mode(), MediaMode::Paused);
    form->Timer1Timer(); // paused: nothing advances
    EXPECT_EQ(form->qavrinplay().fileName(), tracks[0]);
    form->Button6->click();
    EXPECT_EQ(form->qavrinplay().Mode(), MediaMode::Playing);
    platform::invokeCommand(form->N8);
    form->Timer1Timer();
    EXPECT_EQ(form->qavrinplay().fileName(), tracks[1]);
    EXPECT_EQ(form->qavrinplay().Mode(), MediaMode::Playing);
}

TEST_F(Playback, CommandLineTrackPlaysAndAMissingOneIsReported)
{
    auto form = stillForm({tracks[0]});
    EXPECT_EQ(form->qavrinplay().Mode(), MediaMode::Playing);
    EXPECT_EQ(form->SecretPanel1->text(), QStringLiteral("Tunemesa☆★▽◢tone0.wav"));
    EXPECT_EQ(form->playlist().check.count(), 3);

    auto other = stillForm({path(QStringLiteral("tracks/missing.mp3"))});
    ASSERT_EQ(testing_support::messageBoxes().shown.size(), 1u);
    EXPECT_FALSE(testing_support::messageBoxes().shown[0].text.isEmpty());
    EXPECT_EQ(other->qavrinplay().Mode(), MediaMode::NoMode);
    other->Timer1Timer(); // no device: the advance stays idle
    EXPECT_EQ(other->qavrinplay().Mode(), MediaMode::NoMode);
}

} // namespace
