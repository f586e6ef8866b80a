#include "solo/SoloLook.h"

#include "solo/Pictures.h"
#include "solo/SoloSettings.h"

namespace solo {

SoloLook::SoloLook()
{
    // The block picture: style 1 at every start.
    blocks_.setBlockPicture(blockPictureStyle1());
}

void SoloLook::applySettings(const SoloSettings& settings)
{
    blocks_.applySettings(settings);
    fullScreen_ = settings.fullScreen;
    backgroundShown_ = settings.showBackground;
    backgroundPicturePath_ = settings.backgroundPicture;
}

void SoloLook::writeSettings(SoloSettings& settings) const
{
    settings.useBlockPicture = blocks_.useBlockPicture;
    settings.playfieldColor = blocks_.playfieldColor;
    settings.windowColor = blocks_.windowColor;
    settings.fullScreen = fullScreen_;
    settings.showBackground = backgroundShown_;
    settings.backgroundPicture = backgroundPicturePath_;
}

void SoloLook::setBlockStyle(bool blocksArePictures, const QImage& picture)
{
    blocks_.useBlockPicture = blocksArePictures;
    blocks_.setBlockPicture(picture);
}

QSize SoloLook::knownFrame(QSize seen)
{
    if (!seen.isEmpty())
        lastFrame_ = seen;
    else if (!fullScreen_ && lastFrame_.isValid())
        return lastFrame_;
    return seen;
}

} // namespace solo
