#include "solo/music/MusicController.h"

namespace solo {

bool MusicController::start(const std::string& path)
{
    if (!device_.fileExists(path)) {
        commands_ = {false, false, false};
        return false;
    }
    fileName_ = path;
    try {
        device_.open(path);
    } catch (...) {
        // Nothing to play, stop or pause: the menu says so as it does for a missing file.
        commands_ = {false, false, false};
        throw;
    }
    everOpened_ = true;
    device_.play();
    return true;
}

void MusicController::choose(const std::string& path)
{
    // The commands are enabled whatever comes of the choice.
    commands_ = {true, true, true};
    if (path.empty())
        return;
    device_.open(path);
    fileName_ = path;
    everOpened_ = true;
    stoppedByPlayer_ = false;
    device_.play();
}

void MusicController::play()
{
    if (!commands_.play)
        return;
    commands_.stop = commands_.pause = true;
    if (!device_.fileExists(fileName_))
        return;
    // After a stop the file was closed. Nothing open otherwise means an earlier open failed; it is
    // tried again rather than playing nothing.
    if (stoppedByPlayer_ || device_.mode() == MusicMode::NotOpen) {
        device_.open(fileName_);
        everOpened_ = true;
    }
    device_.play();
}

void MusicController::stop()
{
    if (!commands_.stop)
        return;
    commands_.stop = commands_.pause = false;
    stoppedByPlayer_ = true;
    if (device_.mode() != MusicMode::NotOpen)
        device_.stop();
    device_.close();
}

void MusicController::pause()
{
    if (!commands_.pause)
        return;
    stoppedByPlayer_ = false;
    const MusicMode mode = device_.mode();
    if (mode == MusicMode::Playing || mode == MusicMode::Paused)
        device_.pauseToggle();
}

void MusicController::playbackEnded()
{
    if (device_.mode() == MusicMode::Stopped && !stoppedByPlayer_)
        device_.play();
}

MusicState MusicController::state() const
{
    if (!everOpened_)
        return MusicState::None;
    switch (device_.mode()) {
    case MusicMode::Playing:
        return MusicState::Playing;
    case MusicMode::Paused:
        return MusicState::Paused;
    case MusicMode::Stopped:
    case MusicMode::NotOpen:
        break;
    }
    return MusicState::Stopped;
}

} // namespace solo
