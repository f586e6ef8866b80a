#pragma once
// How the game's blocks look: the block picture or bevelled colour squares, and the two colours
// the drawing uses. Owned by the window, read by the drawing.
#include "solo/Shapes.h"

#include <QImage>

namespace solo {

struct SoloSettings;

class BlockLook {
public:
    BlockLook();

    // The colours and the block mode from the options.
    void applySettings(const SoloSettings& settings);

    bool useBlockPicture = false;
    TColor playfieldColor = 0; // the playfield's background; moved pieces are erased in it
    TColor windowColor = 0; // the preview box is painted in it

    void setBlockPicture(const QImage& picture);
    const QImage& blockPicture() const { return picture_; }
    // The block picture stretched to 14 x 14 once, by the same stretch a block would do, so that
    // each block is a plain copy. At a device pixel ratio above 1, the picture drawn at that ratio
    // (a built-in style drawn again, the player's own from its own pixels) stretched to 14 x 14
    // logical pixels, made once per ratio.
    const QImage& stretchedBlock(qreal ratio = 1) const;

private:
    QImage picture_;
    QImage stretched_;
    mutable QImage sharpStretched_; // for the last ratio other than 1
};

} // namespace solo
