// The music controller against a scripted device: the music states, which commands are enabled,
// the repetition, a play after a stop that runs once, and files that cannot be opened.
#include "solo/SoloSettings.h"
#include "solo/music/MusicController.h"
#include "solo/music/SoloMusic.h"

#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace solo {
namespace {

// A device that plays nothing but keeps the modes of a real one, and refuses what a real one
// refuses without an open file.
class ScriptedDevice : public MusicDevice {
public:
    std::set<std::string> files; // there
    std::set<std::string> unplayable; // there, but every open fails
    // The path opened last, empty again after close(). Tests read it to see which file the
    // controller ended up with.
    std::string openFile;
    int opens = 0;
    int plays = 0;

    bool fileExists(const std::string& path) const override { return files.count(path) != 0; }
    void open(const std::string& path) override
    {
        // Thrown before anything is changed or counted, so a failed open leaves the earlier file
        // and mode as they were. A path missing from files is not refused here; that question is
        // answered by fileExists().
        if (unplayable.count(path))
            throw std::runtime_error("cannot open " + path);
        ++opens;
        openFile = path;
        mode_ = MusicMode::Stopped;
    }
    void close() override
    {
        // Unlike play, stop and pause, closing needs no open file, so closing twice does no harm.
        openFile.clear();
        mode_ = MusicMode::NotOpen;
    }
    void play() override
    {
        requireOpen();
        ++plays;
        mode_ = MusicMode::Playing;
    }
    void stop() override
    {
        requireOpen();
        mode_ = MusicMode::Stopped;
    }
    void pauseToggle() override
    {
        requireOpen();
        // A stopped device stays stopped: toggling works only between playing and paused. The
        // tests that pause after an end or a stop depend on this.
        if (mode_ == MusicMode::Playing)
            mode_ = MusicMode::Paused;
        else if (mode_ == MusicMode::Paused)
            mode_ = MusicMode::Playing;
    }
    MusicMode mode() const override { return mode_; }

    // The file played to its end: the device stops there.
    void reachEnd()
    {
        // Only a playing file can reach its end. A failed assertion leaves just this function, not
        // the test that called it. The controller is not told here; the caller sends the notice.
        ASSERT_EQ(mode_, MusicMode::Playing);
        mode_ = MusicMode::Stopped;
    }

private:
    // Makes a forbidden call visible as an exception, so EXPECT_NO_THROW in the tests proves that
    // the controller never passed the command on to a device without a file.
    void requireOpen() const
    {
        if (mode_ == MusicMode::NotOpen)
            throw std::logic_error("no file open");
    }
    MusicMode mode_ = MusicMode::NotOpen;
};

class MusicTest : public ::testing::Test {
protected:
    // broken.mp3 exists like the others and opens normally until a test also lists it in
    // unplayable.
    MusicTest() { device.files = {"game.mid", "other.wav", "broken.mp3"}; }

    // The device reaches the end of the file and tells the controller.
    void playToTheEnd()
    {
        // The device has to stop before the notice is sent. In the other order the controller
        // would find it still playing and take the notice for an interruption, which changes
        // nothing.
        device.reachEnd();
        music.playbackEnded();
    }

    // Declared before the controller because members are built in this order and the controller is
    // given the device.
    ScriptedDevice device;
    MusicController music {device};
};

// One row of the state table: steps run on a new controller and device, then the three results
// expected. The name becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores.
struct StateCase {
    const char* name;
    std::function<void(MusicController&, ScriptedDevice&)> steps;
    MusicState state;
    // Set by a stop and kept through the next play, which is why that play does not repeat. A
    // pause or a newly chosen file clears it.
    bool stoppedByPlayer;
    MusicCommands commands; // play, stop, pause
};

constexpr MusicCommands AllEnabled {true, true, true};
constexpr MusicCommands NoneEnabled {false, false, false};
constexpr MusicCommands OnlyPlay {true, false, false};

class MusicStates : public MusicTest, public ::testing::WithParamInterface<StateCase> { };

TEST_P(MusicStates, StateStopFlagAndCommandsAfterTheSteps)
{
    GetParam().steps(music, device);
    EXPECT_EQ(music.state(), GetParam().state);
    EXPECT_EQ(music.stoppedByPlayer(), GetParam().stoppedByPlayer);
    EXPECT_EQ(music.commands(), GetParam().commands);
}

// An empty path stands for a cancelled choice. It changes neither state nor file, yet it enables
// all the commands, even when the start-up file was missing and they were disabled until then.
INSTANTIATE_TEST_SUITE_P(Table, MusicStates,
    ::testing::Values(
        StateCase {"StartWithoutTheFile", [](auto& m, auto&) { EXPECT_FALSE(m.start("gone.mid")); },
            MusicState::None, false, NoneEnabled},
        StateCase {"StartWithTheFile", [](auto& m, auto&) { EXPECT_TRUE(m.start("game.mid")); },
            MusicState::Playing, false, AllEnabled},
        StateCase {"PauseFromPlaying",
            [](auto& m, auto&) {
                m.start("game.mid");
                m.pause();
            },
            MusicState::Paused, false, AllEnabled},
        StateCase {"PauseFromPaused",
            [](auto& m, auto&) {
                m.start("game.mid");
                m.pause();
                m.pause();
            },
            MusicState::Playing, false, AllEnabled},
        StateCase {"Stop",
            [](auto& m, auto&) {
                m.start("game.mid");
                m.stop();
            },
            MusicState::Stopped, true, OnlyPlay},
        StateCase {"PlayAfterStop",
            [](auto& m, auto&) {
                m.start("game.mid");
                m.stop();
                // Playing again leaves the stop flag set; compare the next row, where the pause
                // that follows clears it.
                m.play();
            },
            MusicState::Playing, true, AllEnabled},
        StateCase {"PauseAfterStopAndPlay",
            [](auto& m, auto&) {
                m.start("game.mid");
                m.stop();
                m.play();
                m.pause();
            },
            MusicState::Paused, false, AllEnabled},
        StateCase {"FileChosenAfterStop",
            [](auto& m, auto&) {
                m.start("game.mid");
                m.stop();
                // Choosing a file also plays it, with no call of play(), and forgets the earlier
                // stop.
                m.choose("other.wav");
            },
            MusicState::Playing, false, AllEnabled},
        StateCase {"FileChosenWithoutMusicAtStart",
            [](auto& m, auto&) {
                m.start("gone.mid");
                m.choose("other.wav");
            },
            MusicState::Playing, false, AllEnabled},
        StateCase {"ChoiceCancelledWithoutMusicAtStart",
            [](auto& m, auto&) {
                m.start("gone.mid");
                m.choose("");
            },
            MusicState::None, false, AllEnabled},
        StateCase {"ChoiceCancelledThenStop",
            [](auto& m, auto&) {
                m.start("gone.mid");
                m.choose("");
                // With nothing open there is nothing to stop, so the state stays None, but the
                // flag and the commands change as after any other stop.
                m.stop();
            },
            MusicState::None, true, OnlyPlay},
        StateCase {"ChoiceCancelledWhilePaused",
            [](auto& m, auto&) {
                m.start("game.mid");
                m.pause();
                m.choose("");
            },
            MusicState::Paused, false, AllEnabled}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MusicTest, RepeatsWithoutEnd)
{
    music.start("game.mid");
    for (int end = 1; end <= 3; ++end) {
        playToTheEnd();
        EXPECT_EQ(music.state(), MusicState::Playing) << "after end " << end;
    }
    // One play from the start and one after each of the three ends.
    EXPECT_EQ(device.plays, 4);
    EXPECT_EQ(device.opens, 1) << "played again from the end, not opened again";
}

TEST_F(MusicTest, AfterStopAndPlayItPlaysOnceAndEveryPlayStartsItAgain)
{
    music.start("game.mid");
    music.stop();
    EXPECT_EQ(device.mode(), MusicMode::NotOpen) << "a stop closes the file";
    music.play();
    // One open by start() and one by this play, because the stop had closed the file.
    EXPECT_EQ(device.opens, 2);
    playToTheEnd();
    EXPECT_EQ(music.state(), MusicState::Stopped) << "no repetition after a stop";
    // Still the two plays from start() and play(): the end of the file has not added a third.
    EXPECT_EQ(device.plays, 2);

    // The file is still open in the device, stopped at its end. As the stop flag is still set, the
    // controller opens it anew instead of playing on.
    music.play();
    EXPECT_EQ(device.opens, 3) << "opened again, so it starts from the beginning";
    EXPECT_EQ(music.state(), MusicState::Playing);
    playToTheEnd();
    EXPECT_EQ(music.state(), MusicState::Stopped);

    // Pause clears the stop: the next play goes on from where the file is and repeats.
    music.pause();
    EXPECT_FALSE(music.stoppedByPlayer());
    music.play();
    // With the flag cleared the open file is simply played, so the count stays at 3, and the end
    // that follows starts a repetition.
    EXPECT_EQ(device.opens, 3);
    playToTheEnd();
    EXPECT_EQ(music.state(), MusicState::Playing);
}

TEST_F(MusicTest, NoticesWhilePlayingOrPausedChangeNothing)
{
    music.start("game.mid");
    // The controller has to go by the device's mode, not by the notice alone. Starting again here
    // would raise the plays to 2.
    music.playbackEnded(); // an interruption while the device plays on
    EXPECT_EQ(device.plays, 1);
    music.pause();
    music.playbackEnded();
    EXPECT_EQ(music.state(), MusicState::Paused);
    EXPECT_EQ(device.plays, 1);
}

TEST_F(MusicTest, DisabledCommandsDoNothing)
{
    music.start("gone.mid");
    music.play();
    music.stop();
    music.pause();
    // Neither count can be negative, so a sum of 0 means no open and no play at all.
    EXPECT_EQ(device.opens + device.plays, 0);
    EXPECT_EQ(music.commands(), NoneEnabled);
    EXPECT_FALSE(music.stoppedByPlayer());
}

// Stop and pause enabled with nothing ever opened (a cancelled choice) ask nothing of the device.
TEST_F(MusicTest, CommandsWithNothingOpenAskNothingOfTheDevice)
{
    music.start("gone.mid");
    music.choose("");
    // Pause is tried before stop because a stop leaves only play enabled, and a disabled pause
    // would prove nothing.
    EXPECT_NO_THROW(music.pause());
    EXPECT_NO_THROW(music.stop());
    EXPECT_NO_THROW(music.play()); // the file that was not there is still not there
    EXPECT_EQ(device.opens + device.plays, 0);
    // The stop had left only play enabled; the play enabled all three again although it found no
    // file to open.
    EXPECT_EQ(music.commands(), AllEnabled);
}

TEST_F(MusicTest, AFileThatCannotBeOpenedKeepsTheMusicBeforeIt)
{
    device.unplayable = {"broken.mp3"};
    music.start("game.mid");
    // The failure reaches the caller as an exception, but the music before it must be playing
    // afterwards, under its own name.
    EXPECT_THROW(music.choose("broken.mp3"), std::runtime_error);
    EXPECT_EQ(music.state(), MusicState::Playing);
    EXPECT_EQ(device.openFile, "game.mid");
    EXPECT_EQ(music.fileName(), "game.mid");
    EXPECT_EQ(music.commands(), AllEnabled);

    // After a stop the failed choice leaves the stop as it was; the commands are enabled.
    music.stop();
    EXPECT_THROW(music.choose("broken.mp3"), std::runtime_error);
    EXPECT_TRUE(music.stoppedByPlayer());
    // The stop alone would leave only play enabled; it is the choice, even though it failed, that
    // enables the rest.
    EXPECT_EQ(music.commands(), AllEnabled);
    EXPECT_NO_THROW(music.pause());
    EXPECT_EQ(music.state(), MusicState::Stopped);
    // Nothing is open after the stop, so this play has to open a file, and it must be the last one
    // that worked, not the one that failed.
    music.play();
    EXPECT_EQ(device.openFile, "game.mid");
    EXPECT_EQ(music.state(), MusicState::Playing);
}

TEST_F(MusicTest, AStartFileThatCannotBeOpenedLeavesNoMusicAndTheCommandsDisabled)
{
    device.unplayable = {"broken.mp3"};
    // A file that is there but cannot be opened throws, whereas a missing one only makes start()
    // return false. State and commands end up the same in both cases.
    EXPECT_THROW(music.start("broken.mp3"), std::runtime_error);
    EXPECT_EQ(music.state(), MusicState::None);
    EXPECT_EQ(music.commands(), NoneEnabled);
    // A file chosen later plays as usual.
    music.choose("other.wav");
    EXPECT_EQ(music.state(), MusicState::Playing);
    EXPECT_EQ(music.fileName(), "other.wav");
}

} // namespace
} // namespace solo

namespace solo {
namespace {

// The music with the settings key it keeps.
TEST(SoloMusic, KeepsAChosenFileOnlyOnceItPlays)
{
    ScriptedDevice device;
    device.files = {"game.mid", "good.wav", "bad.wav"};
    device.unplayable = {"bad.wav"};
    SoloMusic music(device);
    SoloSettings read;
    read.musicPath = "game.mid";
    // start() takes no path here: it plays the file named in the settings, so they have to be
    // applied first.
    music.applySettings(read);
    EXPECT_TRUE(music.start());
    EXPECT_EQ(device.openFile, "game.mid");

    // The rows run in order on the same music. The last two expect good.wav because the first row
    // chose it and neither a failure nor a Cancel may replace it.
    struct Case {
        const char* chosen;
        bool throws;
        const char* kept;
    } cases[] = {
        {"good.wav", false, "good.wav"}, {"bad.wav", true, "good.wav"},
        {"", false, "good.wav"}, // the dialog cancelled
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        if (c.throws)
            EXPECT_ANY_THROW(music.choose(c.chosen));
        else
            music.choose(c.chosen);
        SoloSettings written;
        // A marker value: writing the music settings into a filled structure must leave the keys
        // as they were found.
        written.keys.left = 65;
        music.writeSettings(written);
        EXPECT_EQ(written.musicPath, c.kept);
        EXPECT_EQ(written.keys.left, 65) << "other keys stay";
    }
}

TEST(SoloMusic, AMissingFileStaysKept)
{
    // The device knows no files, so start() fails. The path must still be written back, or a file
    // that is only absent for now would be lost from the settings.
    ScriptedDevice device;
    SoloMusic music(device);
    SoloSettings read;
    read.musicPath = "gone.mid";
    music.applySettings(read);
    EXPECT_FALSE(music.start());
    SoloSettings written;
    music.writeSettings(written);
    EXPECT_EQ(written.musicPath, "gone.mid");
}

// The music menu follows `changed`: told once after start-up and after every command, with the
// commands as they are then, also when the command throws.
TEST(SoloMusic, TellsStartUpAndEveryCommandEvenAFailedOne)
{
    ScriptedDevice device;
    device.files = {"game.mid", "bad.wav"};
    device.unplayable = {"bad.wav"};
    SoloMusic music(device);
    int told = 0;
    MusicCommands seen {false, false, false};
    // Reads the commands inside the callback, so it records what a menu would see at that moment.
    music.changed = [&] {
        ++told;
        seen = music.commands();
    };
    // The rows form one session on the same music, so their order matters: pause, stop and play
    // need the file chosen before them.
    struct Case {
        const char* what;
        std::function<void()> command;
        bool throws;
    } cases[] = {
        {"start-up without the file", [&] { EXPECT_FALSE(music.start()); }, false},
        {"a file that cannot be opened", [&] { music.choose("bad.wav"); }, true},
        {"a file chosen", [&] { music.choose("game.mid"); }, false},
        {"pause", [&] { music.pause(); }, false},
        {"stop", [&] { music.stop(); }, false},
        {"play", [&] { music.play(); }, false},
        {"the dialog cancelled", [&] { music.choose(""); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each row, so that a command that tells twice cannot make up for one that
        // stays silent.
        told = 0;
        if (c.throws)
            EXPECT_ANY_THROW(c.command());
        else
            c.command();
        EXPECT_EQ(told, 1);
        // If the callback came before the commands were brought up to date, the recorded ones
        // would differ from those read now.
        EXPECT_EQ(seen, music.commands());
    }
    EXPECT_EQ(seen, (MusicCommands {true, true, true}));
    told = 0;
    music.playbackEnded();
    EXPECT_EQ(told, 0) << "the end of a playback changes no command";
}

} // namespace
} // namespace solo
