#pragma once
// What the player sees and can change about it: the two colours, the block look, the background
// picture and whether it shows, full screen, the window's outer size the settings keep, and what
// the size rule remembers of the window's frame. The window shows it; the settings file is filled
// from it at close; the options menu's check marks follow `changed`.
#include "solo/BlockLook.h"

#include <QSize>
#include <functional>
#include <string>
#include <utility>

namespace solo {

struct SoloSettings;

class SoloLook {
public:
    SoloLook();

    // Takes the look's keys from the settings / puts them back, leaving the other keys alone.
    void applySettings(const SoloSettings& settings);
    void writeSettings(SoloSettings& settings) const;

    // What the drawing reads.
    const BlockLook& blocks() const { return blocks_; }

    TColor playfieldColor() const { return blocks_.playfieldColor; }
    void setPlayfieldColor(TColor color);
    TColor windowColor() const { return blocks_.windowColor; }
    void setWindowColor(TColor color);
    bool blocksArePictures() const { return blocks_.useBlockPicture; }
    void setBlockStyle(bool blocksArePictures, const QImage& picture);

    bool fullScreen() const { return fullScreen_; }
    void setFullScreen(bool on);
    bool backgroundShown() const { return backgroundShown_; }
    void showBackground(bool shown);
    // Kept for the settings file even when the picture could not be read at start.
    const std::string& backgroundPicturePath() const { return backgroundPicturePath_; }
    void setBackgroundPicturePath(std::string path);

    // The windowed outer size as read at start (0 x 0 for the least size) and as left at close.
    QSize outerSize() const { return outerSize_; }
    void setOuterSize(QSize outer) { outerSize_ = outer; }

    // The colour dialog opens at the colour last chosen in it, by either colour command.
    TColor lastChosenColor() const { return lastChosenColor_; }
    void rememberChosenColor(TColor color) { lastChosenColor_ = color; }

    // The frame around the client area as far as it is known, given the one seen now (empty
    // while the window is not framed). A window framed anew (back from full screen) may not
    // learn its frame again: it is the one it had while windowed.
    QSize knownFrame(QSize seen);

    // The outer size asked for before the window had a frame, applied again once it has one.
    void askOuterSizeOnceFramed(QSize outer) { outerSizeOnceFramed_ = outer; }
    bool outerSizeWaiting() const { return outerSizeOnceFramed_.isValid(); }
    QSize takeOuterSizeOnceFramed() { return std::exchange(outerSizeOnceFramed_, QSize()); }

    // After a change of the colours, the blocks, the background picture or full screen.
    std::function<void()> changed;

private:
    void tell() const;

    BlockLook blocks_;
    bool fullScreen_ = false;
    bool backgroundShown_ = true;
    std::string backgroundPicturePath_;
    TColor lastChosenColor_ = 0;
    QSize outerSize_;
    QSize lastFrame_;
    QSize outerSizeOnceFramed_;
};

} // namespace solo
