/*
 * Turns the bytes of a skin text into a Description, or throws at the first fault it meets. Checks
 * on the whole input (size, text, closing line, encoding) come first; then one pass over the lines
 * follows the current section and hands each key to the setter for [skin] or for the other
 * sections. Values are checked as they are stored, while rules that span several keys wait until
 * the pass is over. A Description is returned only when everything held, so callers never get a
 * partly filled one.
 */
#include "platform/skin/SkinFormat.h"

#include "platform/core/Error.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>
#include <array>

namespace platform::skin {

namespace {

[[noreturn]] void fail(int line, const QString& what)
{
    throw Error(line > 0 ? QStringLiteral("第 %1 行：%2").arg(line).arg(what) : what);
}

// Ties a key to the Section member it fills, so one loop serves every colour; a new colour needs a
// row in the table below.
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
        fail(line, QStringLiteral("“%1”不是颜色（请写成 #rrggbb）").arg(value));
    QString hex = value.mid(1);
    // The short form doubles each digit: #1af becomes 11aaff, giving 0x11AAFF. The pattern leaves
    // only hex digits, so the conversion cannot fail.
    if (hex.size() == 3)
        hex = QString(hex[0]) + hex[0] + hex[1] + hex[1] + hex[2] + hex[2];
    return hex.toUInt(nullptr, 16);
}

FontSpec parseFont(int line, const QString& value)
{
    // The last comma splits, so a family may contain commas: "A, B, 12" gives "A, B" and 12.
    // Without a comma both parts are the whole text, and "12" would pass as family and size but
    // for the test of comma below.
    const qsizetype comma = value.lastIndexOf(QLatin1Char(','));
    const QString family = value.left(comma).trimmed();
    bool ok = false;
    const int size = value.mid(comma + 1).trimmed().toInt(&ok);
    if (comma < 0 || family.isEmpty() || family.size() > 64 || !ok || size < 6 || size > 72)
        fail(line, QStringLiteral("“%1”不是字体（请写成“字体名, 像素大小”，大小为 6 到 72）").arg(value));
    return {family, size};
}

QByteArray parsePicture(int line, const QString& value)
{
    // Checked strictly beforehand because fromBase64 by default skips characters it does not know
    // instead of failing.
    static const QRegularExpression base64(QStringLiteral("^[A-Za-z0-9+/]*={0,2}$"));
    if (value.size() % 4 != 0 || !base64.match(value).hasMatch())
        fail(line, QStringLiteral("图片不是 Base64 文本"));
    // Measured before decoding, four characters to three bytes. The 3 spare bytes allow for
    // padding: a picture of exactly 1048576 bytes takes 349526 groups, which count as 1048578
    // here.
    if (value.size() / 4 * 3 > maxPictureBytes + 3)
        fail(line, QStringLiteral("图片大于 %1 字节").arg(maxPictureBytes));
    const QByteArray png = QByteArray::fromBase64(value.toLatin1());
    const auto size = pngSize(png);
    if (!size)
        fail(line, QStringLiteral("图片不是 PNG 图片"));
    if (size->first < 1 || size->second < 1 || size->first > maxPictureSide || size->second > maxPictureSide)
        fail(line,
            QStringLiteral("图片为 %1 × %2 像素，最大只能是 %3 × %3 像素")
                .arg(size->first)
                .arg(size->second)
                .arg(maxPictureSide));
    return png;
}

void setSkinValue(Description& skin, int line, const QString& key, const QString& value)
{
    if (key == QLatin1String("format")) {
        if (value != QLatin1String("1"))
            fail(line, QStringLiteral("格式“%1”无法识别（本程序读取格式 1）").arg(value));
    } else if (key == QLatin1String("name")) {
        if (value.isEmpty() || value.size() > 64)
            fail(line, QStringLiteral("名称须有 1 到 64 个字符"));
        skin.name = value;
    } else if (key == QLatin1String("author")) {
        // Overlong author and about texts are cut, whereas an overlong name is refused.
        skin.author = value.left(128);
    } else if (key == QLatin1String("about")) {
        skin.about = value.left(512);
    } else {
        fail(line, QStringLiteral("节 [skin] 中有未知的键“%1”").arg(key));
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
    else if (key == QLatin1String("picture.2x"))
        section.picture2x = parsePicture(line, value);
    else
        fail(line, QStringLiteral("节 [%2] 中有未知的键“%1”").arg(key, sectionName));
}

} // namespace

std::optional<std::pair<int, int>> pngSize(const QByteArray& png)
{
    // Signature, then the IHDR chunk: length 13, "IHDR", width and height big-endian.
    static const QByteArray head = QByteArray::fromHex("89504e470d0a1a0a0000000d49484452");
    // 33 bytes are the 8-byte signature and the whole IHDR chunk: 4 length, 4 type, 13 data, 4
    // checksum. The 16 bytes compared end where the width starts, hence offsets 16 and 20 below.
    if (png.size() < 33 || !png.startsWith(head))
        return std::nullopt;
    auto be32 = [&](int at) {
        // The quint8 step keeps bytes from 0x80 up from being sign-extended where char is signed.
        return (quint32(quint8(png[at])) << 24) | (quint32(quint8(png[at + 1])) << 16)
            | (quint32(quint8(png[at + 2])) << 8) | quint32(quint8(png[at + 3]));
    };
    const quint32 w = be32(16), h = be32(20);
    // Keeps the sides positive as int: 0xFFFFFFFF would otherwise become -1.
    constexpr quint32 cap = 1u << 30;
    return std::pair<int, int>(int(std::min(w, cap)), int(std::min(h, cap)));
}

namespace {

bool isSkipped(const QString& trimmedLine)
{
    return trimmedLine.isEmpty() || trimmedLine.startsWith(QLatin1Char(';'))
        || trimmedLine.startsWith(QLatin1Char('#'));
}

// Whether the last line that is neither blank nor a comment is [end].
bool endsWithEndLine(QByteArrayView bytes)
{
    while (!bytes.isEmpty()) {
        const qsizetype start = bytes.lastIndexOf('\n') + 1;
        const QByteArrayView line = bytes.sliced(start).trimmed();
        // Drops the line just taken and the newline before it; on the first line start is 0 and
        // the view becomes empty, which ends the loop. For "a\n[end]\n" the first round sees an
        // empty line, the second "[end]".
        bytes.truncate(std::max<qsizetype>(start - 1, 0));
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#'))
            continue;
        return line.startsWith('[') && line.endsWith(']')
            && line.sliced(1, line.size() - 2).trimmed() == "end";
    }
    return false;
}

Description parse(const QByteArray& bytes, bool mustBeWhole)
{
    if (bytes.size() > maxFileBytes)
        fail(0, QStringLiteral("文件大于 %1 字节").arg(maxFileBytes));
    if (bytes.contains('\0'))
        fail(0, QStringLiteral("文件不是文本文件"));
    // A file cut short anywhere lacks its last line, so that is checked before anything the cut
    // may have broken on the way (a character cut in two included): on the bytes, as the line is
    // ASCII.
    if (mustBeWhole && !endsWithEndLine(bytes))
        fail(0, QStringLiteral("文件不完整，最后一行不是 [end]（文件可能在复制或下载时被截断了）"));
    // Stateless makes a character cut off at the end an error instead of something kept for a next
    // call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError())
        fail(0, QStringLiteral("文件不是 UTF-8 文本"));

    Description skin;
    bool formatSeen = false;
    QString current;
    std::map<QString, int> keysSeen; // "section/key" -> line, to report duplicates
    static const QRegularExpression sectionName(QStringLiteral("^[a-z][a-z0-9_-]{0,31}$"));

    QStringList lines = text.split(QLatin1Char('\n'));
    // A byte order mark left in place would keep the first line from being seen as a heading or
    // comment.
    if (!lines.isEmpty() && lines[0].startsWith(QChar(0xFEFF)))
        lines[0].remove(0, 1);
    bool ended = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int line = int(i) + 1;
        const QString l = lines[i].trimmed();
        if (isSkipped(l))
            continue;
        if (ended)
            fail(line, QStringLiteral("[end] 之后不能再有内容"));
        if (l.startsWith(QLatin1Char('['))) {
            if (!l.endsWith(QLatin1Char(']')))
                fail(line, QStringLiteral("节标题必须以 ] 结尾"));
            current = l.mid(1, l.size() - 2).trimmed();
            if (!sectionName.match(current).hasMatch())
                fail(line, QStringLiteral("“%1”不是有效的节名").arg(current.left(40)));
            if (current == QLatin1String("end")) {
                ended = true;
                continue;
            }
            // [skin] gets no entry in sections and does not count towards the limit.
            if (current != QLatin1String("skin")) {
                if (skin.sections.count(current))
                    fail(line, QStringLiteral("节 [%1] 出现了两次").arg(current));
                if (int(skin.sections.size()) >= maxSections)
                    fail(line, QStringLiteral("节多于 %1 个").arg(maxSections));
                // Creates the entry even if no key follows, so that a repeated empty section is
                // still noticed.
                skin.sections[current];
            }
            continue;
        }
        // The first equals sign splits, so Base64 padding stays in the value: "picture = QUI="
        // gives "QUI=".
        const qsizetype eq = l.indexOf(QLatin1Char('='));
        if (eq < 0)
            fail(line, QStringLiteral("这一行应为“键 = 值”"));
        const QString key = l.left(eq).trimmed().toLower();
        const QString value = l.mid(eq + 1).trimmed();
        if (current.isEmpty())
            fail(line, QStringLiteral("“%1”出现在任何节之前").arg(key.left(40)));
        // Section names cannot contain a slash, so the joined key is unambiguous. Keys are already
        // in lower case: "Text" and "text" collide.
        if (!keysSeen.emplace(current + QLatin1Char('/') + key, line).second)
            fail(line, QStringLiteral("键“%1”在节 [%2] 中出现了两次").arg(key.left(40), current));
        if (current == QLatin1String("skin")) {
            setSkinValue(skin, line, key, value);
            formatSeen = formatSeen || key == QLatin1String("format");
        } else {
            setSectionValue(skin.sections[current], current, line, key, value);
        }
    }

    // A picture for dense screens is the section's picture at twice its width and height.
    for (const auto& [name, section] : skin.sections) {
        // Checked after the pass because picture.2x may stand before picture.
        if (section.picture2x.isEmpty())
            continue;
        const int line = keysSeen.at(name + QStringLiteral("/picture.2x"));
        if (section.picture.isEmpty())
            fail(line, QStringLiteral("节 [%1] 有 picture.2x，却没有 picture").arg(name));
        // Both hold a value, as parsePicture accepted both. Its side limit also applies to the
        // larger one, so a picture with a dense version is at most 512 pixels a side; 16 × 24
        // needs 32 × 48.
        const auto one = pngSize(section.picture), two = pngSize(section.picture2x);
        if (two->first != 2 * one->first || two->second != 2 * one->second)
            fail(line,
                QStringLiteral("picture.2x 为 %1 × %2 像素，应为 picture 的两倍：%3 × %4 像素")
                    .arg(two->first)
                    .arg(two->second)
                    .arg(2 * one->first)
                    .arg(2 * one->second));
    }
    // An empty name means the key was absent, since setSkinValue refuses an empty one.
    if (!formatSeen || skin.name.isEmpty())
        fail(0, QStringLiteral("缺少含 format 和 name 的 [skin] 节"));
    const auto window = skin.sections.find(QStringLiteral("window"));
    if (window == skin.sections.end() || !window->second.background || !window->second.text)
        fail(0, QStringLiteral("缺少含 background 和 text 的 [window] 节"));
    return skin;
}

} // namespace

Description parseSkinText(const QByteArray& bytes)
{
    // A text that does have [end] must still have nothing but blanks and comments after it.
    return parse(bytes, false);
}

Description parseSkinFile(const QByteArray& bytes)
{
    return parse(bytes, true);
}

} // namespace platform::skin
