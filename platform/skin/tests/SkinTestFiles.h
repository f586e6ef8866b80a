#pragma once
// Skin texts and pictures for the skin tests.
#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>
#include <QStringList>

namespace skin_test {

// Every skin file the programs ship: the three to choose from and the built-in one.
inline QStringList shippedSkinFiles()
{
    const QString folder = QStringLiteral(SHIPPED_SKINS_DIR);
    return {folder + QStringLiteral("/midnight.skn"), folder + QStringLiteral("/daylight.skn"),
        folder + QStringLiteral("/contrast.skn"), QStringLiteral(BUILT_IN_SKIN_FILE)};
}

inline QByteArray pngOf(int width, int height, QColor fill)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(fill);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A PNG header that claims a size, followed by nothing a decoder can use.
inline QByteArray pngHeaderClaiming(quint32 width, quint32 height)
{
    QByteArray png = QByteArray::fromHex("89504e470d0a1a0a0000000d49484452");
    for (quint32 v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            png.append(char((v >> shift) & 0xff));
    png.append(QByteArray::fromHex("0806000000"));
    png.append(QByteArray(4, '\0')); // a wrong checksum
    return png;
}

// A small complete skin; `extra` is appended as more lines.
inline QByteArray skinText(const QByteArray& name = "Test", const QByteArray& extra = {})
{
    return "[skin]\nformat = 1\nname = " + name
        + "\n\n[window]\nbackground = #102030\ntext = #f0f0f0\n\n"
          "[list]\nbackground = #000000\ntext = #00ff00\n"
        + extra;
}

// The same as a file: whole, with its closing [end] line.
inline QByteArray skinFile(const QByteArray& name = "Test", const QByteArray& extra = {})
{
    return skinText(name, extra) + "[end]\n";
}

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
}

} // namespace skin_test
