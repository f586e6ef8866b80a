/*
 * Keeps the state of the game's look in one place and calls `changed` after the changes that
 * others must follow. applySettings() fills it from the settings, the setters alter it, and
 * writeSettings() copies the current values out again.
 */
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
    outerSize_ = QSize(settings.width, settings.height);
    // Called once, after all the values are in, so a listener does not see half of the new
    // settings.
    tell();
}

void SoloLook::writeSettings(SoloSettings& settings) const
{
    settings.useBlockPicture = blocks_.useBlockPicture;
    settings.playfieldColor = blocks_.playfieldColor;
    settings.windowColor = blocks_.windowColor;
    settings.fullScreen = fullScreen_;
    settings.showBackground = backgroundShown_;
    settings.backgroundPicture = backgroundPicturePath_;
    settings.width = outerSize_.width();
    settings.height = outerSize_.height();
}

void SoloLook::setPlayfieldColor(TColor color)
{
    blocks_.playfieldColor = color;
    tell();
}

void SoloLook::setWindowColor(TColor color)
{
    blocks_.windowColor = color;
    tell();
}

void SoloLook::setBlockStyle(bool blocksArePictures, const QImage& picture)
{
    blocks_.useBlockPicture = blocksArePictures;
    blocks_.setBlockPicture(picture);
    tell();
}

void SoloLook::setFullScreen(bool on)
{
    fullScreen_ = on;
    tell();
}

void SoloLook::showBackground(bool shown)
{
    backgroundShown_ = shown;
    tell();
}

void SoloLook::setBackgroundPicturePath(std::string path)
{
    backgroundPicturePath_ = std::move(path);
    tell();
}

void SoloLook::tell() const
{
    // Until a function is assigned nothing happens; calling an empty std::function would throw.
    if (changed)
        changed();
}

QSize SoloLook::knownFrame(QSize seen)
{
    // Only a size with both sides above 0 is remembered. After 16 x 39, an empty 0 x 0 gives 16 x
    // 39 while windowed, but comes back as 0 x 0 in full screen.
    if (!seen.isEmpty())
        lastFrame_ = seen;
    else if (!fullScreen_ && lastFrame_.isValid())
        return lastFrame_;
    return seen;
}

} // namespace solo
