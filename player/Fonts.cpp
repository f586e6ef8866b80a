#include "player/Fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>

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

QStringList displayFaces() { return addedFamilies() + QStringList{QStringLiteral("文鼎海报体繁")}; }

QFont fontWithCellHeight(const QStringList& families, int cellHeight)
{
    QFont font;
    font.setFamilies(families);
    int size = cellHeight;
    font.setPixelSize(size);
    while (size > 1 && QFontMetrics(font).height() > cellHeight)
        font.setPixelSize(--size);
    return font;
}

} // namespace player
