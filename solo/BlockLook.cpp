#include "solo/BlockLook.h"

#include "platform/gdi/Canvas.h"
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

void BlockLook::setBlockPicture(const QImage& picture)
{
    picture_ = picture;
    stretched_ = QImage(14, 14, QImage::Format_ARGB32_Premultiplied);
    stretched_.fill(Qt::transparent);
    platform::Canvas canvas(&stretched_);
    canvas.StretchDraw(0, 0, 14, 14, picture_);
}

} // namespace solo
