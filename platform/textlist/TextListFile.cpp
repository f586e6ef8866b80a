/*
 * Turns text-list bytes into entries and back, and wraps both directions in file access. Reading
 * splits the raw bytes first and decodes each line on its own, while writing joins all entries and
 * encodes them once.
 */
#include "platform/textlist/TextListFile.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Error.h"
#include "platform/text/Ansi.h"
#include "platform/textlist/TextListText.h"

#include <QFile>

namespace platform {

namespace textlist {

QStringList parse(const QByteArray& bytes)
{
    const qsizetype nul = bytes.indexOf('\0');
    const qsizetype size = nul < 0 ? bytes.size() : nul;
    QStringList lines;
    qsizetype start = 0;
    while (start < size) {
        qsizetype end = start;
        // Searching undecoded bytes cannot cut a character: the later bytes of a GB18030 character
        // start at 0x30, above CR, LF and NUL.
        while (end < size && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        lines.append(fromAnsi(bytes.sliced(start, end - start)));
        // Steps onto the LF so that CR LF counts as one line end; a lone CR or LF skips this.
        if (end + 1 < size && bytes[end] == '\r' && bytes[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    return lines;
}

QByteArray format(const QStringList& entries)
{
    QString text;
    qsizetype length = 0;
    for (const QString& entry : entries)
        length += entry.size() + 2;
    text.reserve(length);
    for (const QString& entry : entries)
        text.append(entry).append(QLatin1String("\r\n"));
    return toAnsi(text);
}

} // namespace textlist

QStringList readTextList(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(withCause(
            QStringLiteral("无法读取文件“%1”。请确认它存在并且可以读取。").arg(path), file.errorString()));
    return textlist::parse(file.readAll());
}

void writeTextList(const QString& path, const QStringList& entries)
{
    writeFileAtomically(path, textlist::format(entries));
}

} // namespace platform
