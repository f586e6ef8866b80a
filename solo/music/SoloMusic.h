#pragma once
// The game's background music: the controller over its device, and the file the settings keep.
// A chosen file becomes the kept one only once it plays. The music menu follows `changed`. No Qt.
#include "solo/music/MusicController.h"

#include <functional>
#include <string>

namespace solo {

struct SoloSettings;

class SoloMusic {
public:
    explicit SoloMusic(MusicDevice& device)
        : controller_(device)
    {
    }

    // Takes the music key from the settings / puts it back, leaving the other keys alone.
    void applySettings(const SoloSettings& settings);
    void writeSettings(SoloSettings& settings) const;
    const std::string& path() const { return path_; }

    // Start-up with the kept file, as MusicController::start; the path stays as read either way.
    bool start();
    // The open dialog's file, empty when cancelled; throws as MusicController::choose.
    void choose(const std::string& path);
    void play();
    void stop();
    void pause();
    void playbackEnded() { controller_.playbackEnded(); }
    const MusicCommands& commands() const { return controller_.commands(); }
    const MusicController& controller() const { return controller_; }

    // After start-up and each command, also one that throws: the commands may have changed.
    std::function<void()> changed;

private:
    template<class Call> auto telling(Call&& call);

    MusicController controller_;
    std::string path_;
};

} // namespace solo
