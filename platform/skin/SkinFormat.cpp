#include "platform/skin/SkinFormat.h"

#include "platform/core/Error.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <array>

namespace platform::skin {

namespace {

[[noreturn]] void fail(int line, const QString& what)
{
    throw Error(line > 0 ? QStringLiteral("line %1: %2").arg(line).arg(what) : what);
}

struct ColourKey {
    const char* name;
    std::optional<Rgb> Section::*member;
};
constexpr std::array colourKeys {
    ColourKey {"background", &Section::background},
    ColourKey {"text", &Section::text},
    ColourKey {"selection.background", &Section::selectionBackground},
    ColourKey {"selection.text", &Section::selectionText},
    ColourKey {"disabled.text", &Section::disabledText},
    ColourKey {"border", &Section::border},
    ColourKey {"handle", &Section::handle},
    ColourKey {"accent", &Section::accent},
};

Rgb parseColour(int line, const QString& value)
{
    static const QRegularExpression pattern(QStringLiteral("^#([0-9a-fA-F]{3}|[0-9a-fA-F]{6})$"));
    if (!pattern.match(value).hasMatch())
        fail(line, QStringLiteral("\"%1\" is not a colour (write #rrggbb)").arg(value));
    QString hex = value.mid(1);
    if (hex.size() == 3)
        hex = QString(hex[0]) + hex[0] + hex[1] + hex[1] + hex[2] + hex[2];
    return hex.toUInt(nullptr, 16);
}

FontSpec parseFont(int line, const QString& value)
{
    const qsizetype comma = value.lastIndexOf(QLatin1Char(','));
    const QString family = value.left(comma).trimmed();
    bool ok = false;
    const int size = value.mid(comma + 1).trimmed().toInt(&ok);
    if (comma < 0 || family.isEmpty() || family.size() > 64 || !ok || size < 6 || size > 72)
        fail(line, QStringLiteral("\"%1\" is not a font (write Family, pixel size from 6 to 72)").arg(value));
    return {family, size};
}

QByteArray parsePicture(int line, const QString& value)
{
    static const QRegularExpression base64(QStringLiteral("^[A-Za-z0-9+/]*={0,2}$"));
    if (value.size() % 4 != 0 || !base64.match(value).hasMatch())
        fail(line, QStringLiteral("the picture is not Base64 text"));
    if (value.size() / 4 * 3 > maxPictureBytes + 3)
        fail(line, QStringLiteral("the picture is larger than %1 bytes").arg(maxPictureBytes));
    const QByteArray png = QByteArray::fromBase64(value.toLatin1());
    const auto size = pngSize(png);
    if (!size)
        fail(line, QStringLiteral("the picture is not a PNG picture"));
    if (size->first < 1 || size->second < 1 || size->first > maxPictureSide || size->second > maxPictureSide)
        fail(line,
            QStringLiteral("the picture is %1 x %2 pixels; at most %3 x %3 are allowed")
                .arg(size->first)
                .arg(size->second)
                .arg(maxPictureSide));
    return png;
}

void setSkinValue(Description& skin, int line, const QString& key, const QString& value)
{
    if (key == QLatin1String("format")) {
        if (value != QLatin1String("1"))
            fail(line, QStringLiteral("format \"%1\" is not known (this program reads format 1)").arg(value));
    } else if (key == QLatin1String("name")) {
        if (value.isEmpty() || value.size() > 64)
            fail(line, QStringLiteral("the name must have 1 to 64 characters"));
        skin.name = value;
    } else if (key == QLatin1String("author")) {
        skin.author = value.left(128);
    } else if (key == QLatin1String("about")) {
        skin.about = value.left(512);
    } else {
        fail(line, QStringLiteral("unknown key \"%1\" in section [skin]").arg(key));
    }
}

void setSectionValue(
    Section& section, const QString& sectionName, int line, const QString& key, const QString& value)
{
    for (const ColourKey& c : colourKeys) {
        if (key == QLatin1String(c.name)) {
            section.*c.member = parseColour(line, value);
            return;
        }
    }
    if (key == QLatin1String("font"))
        section.font = parseFont(line, value);
    else if (key == QLatin1String("picture"))
        section.picture = parsePicture(line, value);
    else
        fail(line, QStringLiteral("unknown key \"%1\" in section [%2]").arg(key, sectionName));
}

} // namespace

std::optional<std::pair<int, int>> pngSize(const QByteArray& png)
{
    // Signature, then the IHDR chunk: length 13, "IHDR", width and height big-endian.
    static const QByteArray head = QByteArray::fromHex("89504e470d0a1a0a0000000d49484452");
    if (png.size() < 33 || !png.startsWith(head))
        return std::nullopt;
    auto be32 = [&](int at) {
        return (quint32(quint8(png[at])) << 24) | (quint32(quint8(png[at + 1])) << 16)
            | (quint32(quint8(png[at + 2])) << 8) | quint32(quint8(png[at + 3]));
    };
    const quint32 w = be32(16), h = be32(20);
    constexpr quint32 cap = 1u << 30;
    return std::pair<int, int>(int(std::min(w, cap)), int(std::min(h, cap)));
}

Description parseSkinText(const QByteArray& bytes)
{
    if (bytes.size() > maxFileBytes)
        fail(0, QStringLiteral("the file is larger than %1 bytes").arg(maxFileBytes));
    if (bytes.contains('\0'))
        fail(0, QStringLiteral("the file is not a text file"));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError())
        fail(0, QStringLiteral("the file is not UTF-8 text"));

    Description skin;
    bool formatSeen = false;
    QString current;
    std::map<QString, int> keysSeen; // "section/key" -> line, to report duplicates
    static const QRegularExpression sectionName(QStringLiteral("^[a-z][a-z0-9_-]{0,31}$"));

    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int line = int(i) + 1;
        QString l = lines[i].trimmed();
        if (i == 0 && l.startsWith(QChar(0xFEFF)))
            l = l.mid(1).trimmed();
        if (l.isEmpty() || l.startsWith(QLatin1Char(';')) || l.startsWith(QLatin1Char('#')))
            continue;
        if (l.startsWith(QLatin1Char('['))) {
            if (!l.endsWith(QLatin1Char(']')))
                fail(line, QStringLiteral("a section header must end with ]"));
            current = l.mid(1, l.size() - 2).trimmed();
            if (!sectionName.match(current).hasMatch())
                fail(line, QStringLiteral("\"%1\" is not a section name").arg(current.left(40)));
            if (current != QLatin1String("skin")) {
                if (skin.sections.count(current))
                    fail(line, QStringLiteral("section [%1] appears twice").arg(current));
                if (int(skin.sections.size()) >= maxSections)
                    fail(line, QStringLiteral("more than %1 sections").arg(maxSections));
                skin.sections[current];
            }
            continue;
        }
        const qsizetype eq = l.indexOf(QLatin1Char('='));
        if (eq < 0)
            fail(line, QStringLiteral("expected key = value"));
        const QString key = l.left(eq).trimmed().toLower();
        const QString value = l.mid(eq + 1).trimmed();
        if (current.isEmpty())
            fail(line, QStringLiteral("\"%1\" stands before any section").arg(key.left(40)));
        if (!keysSeen.emplace(current + QLatin1Char('/') + key, line).second)
            fail(line, QStringLiteral("key \"%1\" appears twice in section [%2]").arg(key.left(40), current));
        if (current == QLatin1String("skin")) {
            setSkinValue(skin, line, key, value);
            formatSeen = formatSeen || key == QLatin1String("format");
        } else {
            setSectionValue(skin.sections[current], current, line, key, value);
        }
    }

    if (!formatSeen || skin.name.isEmpty())
        fail(0, QStringLiteral("section [skin] with format and name is missing"));
    const auto window = skin.sections.find(QStringLiteral("window"));
    if (window == skin.sections.end() || !window->second.background || !window->second.text)
        fail(0, QStringLiteral("section [window] with background and text is missing"));
    return skin;
}

} // namespace platform::skin
