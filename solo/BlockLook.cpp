/*
 * Keeps the block picture with two 14 x 14 stretches of it: the one for ratio 1 is made as soon as
 * a picture is set, the one for another ratio when it is first asked for.
 */
#include "solo/BlockLook.h"

#include "platform/gdi/Canvas.h"
#include "platform/gdi/RatioPicture.h"
#include "solo/BlockPictures.h"
#include "solo/SoloSettings.h"

namespace solo {

BlockLook::BlockLook()
{
    setBlockPicture(QImage());
}

void BlockLook::applySettings(const SoloSettings& settings)
{
    useBlockPicture = settings.useBlockPicture;
    playfieldColor = settings.playfieldColor;
    windowColor = settings.windowColor;
}

namespace {

QImage stretchedTo14(const QImage& picture, qreal ratio)
{
    QImage stretched = platform::imageForRatio(QSize(14, 14), ratio, QImage::Format_ARGB32_Premultiplied);
    stretched.fill(Qt::transparent);
    platform::Canvas canvas(&stretched);
    canvas.StretchDraw(0, 0, 14, 14, picture);
    return stretched;
}

} // namespace

void BlockLook::setBlockPicture(const QImage& picture)
{
    picture_ = picture;
    stretched_ = stretchedTo14(picture_, 1);
    // Without this the ratio test in stretchedBlock would go on serving the previous picture.
    sharpStretched_ = QImage();
}

const QImage& BlockLook::stretchedBlock(qreal ratio) const
{
    if (ratio == 1)
        return stretched_;
    // There is one slot, so a new ratio replaces the stretch of the last one, also behind
    // references returned earlier.
    if (sharpStretched_.isNull() || sharpStretched_.devicePixelRatio() != ratio)
        sharpStretched_ = stretchedTo14(blockPictureAt(picture_, ratio), ratio);
    return sharpStretched_;
}

} // namespace solo
