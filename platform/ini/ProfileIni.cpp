/*
 * Reads and writes values in INI files and turns their text into integers and Booleans. Names are
 * trimmed and converted to ANSI bytes here, while finding or replacing a line is left to the
 * profile functions, which work on the file's bytes in memory. In IniFile a Boolean is read as an
 * integer and an integer as a string, so the three share one lookup. A file that cannot be opened
 * reads as the default, but an existing one that cannot be opened stops a write.
 */
#include "platform/ini/ProfileIni.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Error.h"
#include "platform/ini/ProfileText.h"
#include "platform/text/Ansi.h"

#include <QFile>
#include <cstdint>
#include <limits>
#include <optional>

namespace platform {

namespace {

// Lookup names lose leading and trailing spaces, but not tabs.
QByteArray lookupName(const QString& name)
{
    qsizetype begin = 0;
    qsizetype end = name.size();
    while (begin < end && name[begin] == QLatin1Char(' '))
        ++begin;
    while (end > begin && name[end - 1] == QLatin1Char(' '))
        --end;
    return toAnsi(name.mid(begin, end - begin));
}

QString withoutTrailingSpaces(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == QLatin1Char(' '))
        --end;
    return text.left(end);
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

std::optional<int> parseHex(QStringView digits)
{
    // Zeros go before the length check, so "$000000001" gives 1 while "$100000000", nine
    // significant digits, is refused. The last digit stays, so "0" does not become empty.
    while (digits.size() > 1 && digits.front() == QLatin1Char('0'))
        digits = digits.sliced(1);
    if (digits.isEmpty() || digits.size() > 8)
        return std::nullopt;
    std::uint32_t value = 0;
    for (QChar c : digits) {
        const int d = hexDigit(c);
        if (d < 0)
            return std::nullopt;
        value = value << 4 | static_cast<std::uint32_t>(d);
    }
    return static_cast<int>(value); // eight digits wrap into the signed range
}

std::optional<int> parseDecimal(QStringView text)
{
    bool negative = false;
    if (!text.isEmpty() && (text.front() == QLatin1Char('+') || text.front() == QLatin1Char('-'))) {
        negative = text.front() == QLatin1Char('-');
        text = text.sliced(1);
    }
    if (text.isEmpty())
        return std::nullopt;
    // The limit is a positive magnitude held in 64 bits, because 2147483648 does not fit in an
    // int.
    const std::int64_t limit = negative ? -std::int64_t(std::numeric_limits<int>::min())
                                        : std::int64_t(std::numeric_limits<int>::max());
    std::int64_t value = 0;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
        // Checking after each digit keeps value small enough for the next multiplication, however
        // long the text is.
        if (value > limit)
            return std::nullopt;
    }
    return static_cast<int>(negative ? -value : value);
}

} // namespace

QString readProfileString(
    const QString& file, const QString& section, const QString& key, const QString& defaultValue)
{
    QFile in(file);
    if (in.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = in.readAll();
        // A key that is present but empty returns an empty string here, not the default.
        if (auto value = profile::findValue(bytes, lookupName(section), lookupName(key)))
            return fromAnsi(*value);
    }
    return withoutTrailingSpaces(defaultValue);
}

void writeProfileString(const QString& file, const QString& section, const QString& key, const QString& value)
{
    QByteArray bytes;
    QFile in(file);
    // A missing file starts as empty bytes and is created by the write. One that exists but cannot
    // be opened must throw, or its contents would be replaced by the single new key.
    if (in.exists()) {
        if (!in.open(QIODevice::ReadOnly))
            throw Error(withCause(QStringLiteral("Unable to write to %1").arg(file), in.errorString()));
        bytes = in.readAll();
        in.close();
    }
    // Its error is already "Unable to write to <file>" with the reason.
    writeFileAtomically(file, profile::withValue(bytes, lookupName(section), lookupName(key), toAnsi(value)));
}

int parseProfileInteger(const QString& text, int def)
{
    QStringView t(text);
    std::optional<int> value;
    if (t.startsWith(QLatin1Char('$')) || t.startsWith(QLatin1Char('x')) || t.startsWith(QLatin1Char('X')))
        value = parseHex(t.sliced(1));
    else if (t.startsWith(QLatin1String("0x")) || t.startsWith(QLatin1String("0X")))
        value = parseHex(t.sliced(2));
    else
        value = parseDecimal(t);
    return value.value_or(def);
}

QString IniFile::ReadString(const QString& section, const QString& key, const QString& def) const
{
    return readProfileString(fileName_, section, key, def);
}

int IniFile::ReadInteger(const QString& section, const QString& key, int def) const
{
    // The empty default makes a missing key look like an empty value; neither parses, so both give
    // def.
    return parseProfileInteger(ReadString(section, key, QString()), def);
}

bool IniFile::ReadBool(const QString& section, const QString& key, bool def) const
{
    // Any nonzero integer is true, so -1 and 2 count; text such as "true" is no integer and gives
    // def.
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    writeProfileString(fileName_, section, key, value);
}

void IniFile::WriteInteger(const QString& section, const QString& key, int value)
{
    WriteString(section, key, QString::number(value));
}

void IniFile::WriteBool(const QString& section, const QString& key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace platform
