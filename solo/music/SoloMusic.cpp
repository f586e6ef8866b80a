#include "solo/music/SoloMusic.h"

#include "solo/SoloSettings.h"

namespace solo {

void SoloMusic::applySettings(const SoloSettings& settings)
{
    path_ = settings.musicPath;
}

void SoloMusic::writeSettings(SoloSettings& settings) const
{
    settings.musicPath = path_;
}

void SoloMusic::choose(const std::string& path)
{
    controller_.choose(path);
    // Reached only when the file opened: a failure leaves the one before.
    if (!path.empty())
        path_ = path;
}

} // namespace solo
