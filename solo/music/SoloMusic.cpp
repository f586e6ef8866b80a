/*
 * Runs the music commands through the controller and reports each one to the listener, while
 * keeping the path that the settings store. Loading the settings only sets the path; playing it
 * takes a separate start.
 */
#include "solo/music/SoloMusic.h"

#include "solo/SoloSettings.h"

#include <type_traits>

namespace solo {

void SoloMusic::applySettings(const SoloSettings& settings)
{
    path_ = settings.musicPath;
}

void SoloMusic::writeSettings(SoloSettings& settings) const
{
    settings.musicPath = path_;
}

// Runs the call, then the listener, and only then returns the result. The void case needs its own
// branch because a void result cannot be held in a variable.
template<class Call> auto SoloMusic::telling(Call&& call)
{
    const auto tell = [this] {
        if (changed)
            changed();
    };
    try {
        if constexpr (std::is_void_v<decltype(call())>) {
            call();
            tell();
        } else {
            auto result = call();
            tell();
            return result;
        }
    } catch (...) {
        // The listener hears of a failure too, since the controller may have changed its commands
        // before throwing; the caller still gets the exception.
        tell();
        throw;
    }
}

bool SoloMusic::start()
{
    return telling([this] { return controller_.start(path_); });
}

void SoloMusic::choose(const std::string& path)
{
    telling([&] {
        controller_.choose(path);
        // Reached only when the file opened: a failure leaves the one before.
        if (!path.empty())
            path_ = path;
    });
}

void SoloMusic::play()
{
    telling([this] { controller_.play(); });
}

void SoloMusic::stop()
{
    telling([this] { controller_.stop(); });
}

void SoloMusic::pause()
{
    telling([this] { controller_.pause(); });
}

} // namespace solo
