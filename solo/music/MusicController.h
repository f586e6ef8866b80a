#pragma once
// The background music: start-up, the four music commands and the repetition at the end of a
// playback, over a media device. It decides which of the play, stop and pause commands are
// enabled; the window's music menu follows it. No Qt: paths are UTF-8 text.
#include <string>

namespace solo {

enum class MusicMode { NotOpen, Stopped, Playing, Paused };

// What the music plays on. A relative path is taken against the current folder.
class MusicDevice {
public:
    virtual ~MusicDevice() = default;
    // A regular file of that name is there.
    virtual bool fileExists(const std::string& path) const = 0;
    // Opens the file, ready at its start. All or nothing: a file that cannot be opened throws and
    // leaves what was open (playing, paused or stopped) as it was; on success the file before it
    // is closed.
    virtual void open(const std::string& path) = 0;
    virtual void close() = 0; // silent when nothing is open
    virtual void play() = 0; // from the current position; at the end, from the start
    virtual void stop() = 0; // needs an open file
    virtual void pauseToggle() = 0; // playing: pause; paused: resume; needs an open file
    virtual MusicMode mode() const = 0;
};

// What the player hears: no music since start-up, or the device's own mode.
enum class MusicState { None, Playing, Paused, Stopped };

struct MusicCommands {
    bool play = true;
    bool stop = true;
    bool pause = true;
    bool operator==(const MusicCommands&) const = default;
};

class MusicController {
public:
    explicit MusicController(MusicDevice& device)
        : device_(device)
    {
    }

    // Start-up: a file that exists is opened and played (true); a missing one leaves no music
    // and the three commands disabled (false). A file that exists but cannot be opened throws,
    // with the commands disabled as for a missing one.
    bool start(const std::string& path);
    // A file chosen in the open dialog is opened and played, and repeats again; empty when the
    // dialog was cancelled. Either way the three commands end enabled. A file that cannot be
    // opened throws and the music before it goes on as it was.
    void choose(const std::string& path);
    // The three commands; each acts only while enabled.
    void play(); // opens the file again after a stop: it then plays once, without repeating
    void stop();
    void pause(); // pause or resume; brings back the repetition after a stop
    // The device's notice that a playback ended or was interrupted: stopped at the end, and not
    // by the player, it plays again.
    void playbackEnded();

    MusicState state() const;
    // The player stopped the music (F7): the next play runs once.
    bool stoppedByPlayer() const { return stoppedByPlayer_; }
    const MusicCommands& commands() const { return commands_; }
    // The file the device takes: the last one started or chosen successfully.
    const std::string& fileName() const { return fileName_; }

private:
    MusicDevice& device_;
    std::string fileName_;
    MusicCommands commands_;
    bool stoppedByPlayer_ = false;
    bool everOpened_ = false;
};

} // namespace solo
