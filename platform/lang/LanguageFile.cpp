/*
 * Finds language files whatever the case of their names, and converts the numbers kept in them.
 * Both path functions rest on one search, so they agree on which file is meant; the number
 * functions keep no state and touch no files.
 */
#include "platform/lang/LanguageFile.h"

#include "platform/core/Error.h"
#include "platform/core/Folders.h"

#include <QDir>
#include <QFileInfo>
#include <limits>
#include <optional>

namespace platform::lang {

namespace {

QString exactPath(const QString& folder, const QString& name)
{
    return nativeRelativePath(folder + QLatin1Char('\\') + name + QStringLiteral(".ini"));
}

// The file itself when it exists; otherwise the first spelling of it in the folder that differs
// only in case (in name order, so the choice does not depend on the file system).
std::optional<QString> existingSpelling(const QString& folder, const QString& name)
{
    const QString wanted = exactPath(folder, name);
    const QFileInfo wantedInfo(wanted);
    if (wantedInfo.isFile())
        return wanted;
    // Only the file name is matched without regard to case; the folder is used as spelt in the
    // wanted path. A missing folder lists no files and so finds nothing.
    const QDir dir = wantedInfo.dir();
    const QStringList files = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& file : files) {
        if (file.compare(wantedInfo.fileName(), Qt::CaseInsensitive) == 0)
            return wantedInfo.path() + QLatin1Char('/') + file;
    }
    return std::nullopt;
}

} // namespace

QString tagKey(int tag)
{
    const QString digits = QString::number(tag);
    return digits.size() >= 6 ? digits : QString(6 - digits.size(), QLatin1Char('0')) + digits;
}

int languageInteger(const QString& text)
{
    QStringView digits(text);
    const bool negative = digits.startsWith(QLatin1Char('-'));
    if (negative || digits.startsWith(QLatin1Char('+')))
        digits = digits.sliced(1);
    // Widened before negating, as -INT_MIN does not fit an int. So -2147483648 is accepted and
    // 2147483648 is not.
    const qint64 limit
        = negative ? -qint64(std::numeric_limits<int>::min()) : std::numeric_limits<int>::max();
    qint64 value = 0;
    // Empty text and a lone sign are refused here.
    bool valid = !digits.isEmpty();
    for (QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            valid = false;
            break;
        }
        value = value * 10 + (c.unicode() - u'0');
        // Checked after each digit, so value never exceeds ten times the limit plus 9 and cannot
        // overflow 64 bits.
        if (value > limit) {
            valid = false;
            break;
        }
    }
    if (!valid)
        throw Error(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return static_cast<int>(negative ? -value : value);
}

bool languageFileExists(const QString& folder, const QString& name)
{
    return existingSpelling(folder, name).has_value();
}

QString languageFilePath(const QString& folder, const QString& name)
{
    return existingSpelling(folder, name).value_or(exactPath(folder, name));
}

} // namespace platform::lang
