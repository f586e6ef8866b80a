/*
 * Loads a font file for the lifetime of a PlayerFont and fits fonts to a pixel height. The
 * constructor leaves the loaded families in a shared static list that displayFaces reads, so
 * before construction or after destruction only the fixed fallback name is returned.
 */
#include "player/Fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>

#include <algorithm>

namespace player {

namespace {
QStringList& addedFamilies()
{
    static QStringList families;
    return families;
}
} // namespace

PlayerFont::PlayerFont(const QString& currentFolder)
{
    // The folder must end with a separator, since the parts are joined as they are.
    const QString path = currentFolder + QStringLiteral("font/qavrin.ttf");
    if (!QFile::exists(path))
        return;
    id_ = QFontDatabase::addApplicationFont(path);
    if (id_ >= 0)
        addedFamilies() = QFontDatabase::applicationFontFamilies(id_);
}

PlayerFont::~PlayerFont()
{
    if (id_ >= 0) {
        QFontDatabase::removeApplicationFont(id_);
        addedFamilies().clear();
    }
}

QStringList displayFaces()
{
    return addedFamilies() + QStringList {QStringLiteral("文鼎海报体繁")};
}

QFont fontWithCellHeight(const QStringList& families, int cellHeight)
{
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(cellHeight);
    // The cell grows in proportion to the size: one measurement finds the size, a second checks it.
    const int measured = QFontMetrics(font).height();
    if (measured <= cellHeight)
        return font;
    // For cellHeight 40 and measured 50, 1600 / 50 gives size 32; max keeps the size above zero,
    // as Qt requires.
    int size = std::max(1, cellHeight * cellHeight / measured);
    font.setPixelSize(size);
    // Metrics are rounded to whole pixels, so the scaled size can still be slightly too tall.
    if (size > 1 && QFontMetrics(font).height() > cellHeight)
        font.setPixelSize(size - 1);
    return font;
}

} // namespace player
