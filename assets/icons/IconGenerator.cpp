// Writes the programs' icons as a hicolor theme tree: <out>/hicolor/scalable/apps/<name>.svg,
// <out>/hicolor/<n>x<n>/apps/<name>.png and, drawn at twice the pixels for screens of ratio 2,
// <out>/hicolor/<n>x<n>@2/apps/<name>.png, plus <out>/player_icon.qrc listing the player's own
// icon, which the player carries to register it for the user.
// Usage: program_icon_generator <out folder>
#include "assets/icons/ProgramIcons.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <cstdio>

namespace {

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

QByteArray pngBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <out folder>\n", argv[0]);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QStringList playerFiles;
    for (const icons::Drawing& icon : icons::programIcons()) {
        QStringList files {QStringLiteral("hicolor/scalable/apps/%1.svg").arg(icon.name)};
        if (!writeFile(out + QLatin1Char('/') + files.last(), icons::svgText(icon)))
            return 1;
        for (int size : icons::kPixelSizes)
            for (int scale : icons::kScales) {
                files << icons::pngPath(icon.name, size, scale);
                if (!writeFile(
                        out + QLatin1Char('/') + files.last(), pngBytes(icons::render(icon, size * scale))))
                    return 1;
            }
        if (icon.name == QLatin1String("tunedeck"))
            playerFiles = files;
    }
    QByteArray qrc = "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/icons\">\n";
    for (const QString& file : playerFiles)
        qrc += "  <file>" + file.toUtf8() + "</file>\n";
    qrc += "</qresource>\n</RCC>\n";
    return writeFile(out + QStringLiteral("/player_icon.qrc"), qrc) ? 0 : 1;
}
