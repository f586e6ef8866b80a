/*
 * Converts between QString and GB18030 bytes with a new stateless codec on each call, and shortens
 * text by its encoded byte count rather than its character count.
 */
#include "platform/text/Ansi.h"

#include "platform/text/AnsiChars.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace platform {

namespace {
constexpr const char* ansiCodec = "GB18030";
}

QString fromAnsi(const QByteArray& bytes)
{
    QStringDecoder decoder(ansiCodec, QStringConverter::Flag::Stateless);
    return decoder(bytes);
}

QByteArray toAnsi(const QString& text)
{
    QStringEncoder encoder(ansiCodec, QStringConverter::Flag::Stateless);
    return encoder(text);
}

QString dropLastAnsiBytes(const QString& text, int n)
{
    if (n <= 0)
        return text;
    const QByteArray bytes = toAnsi(text);
    if (n >= bytes.size())
        return QString();
    // "a匿名" takes 1 + 2 + 2 bytes; with n = 1 the limit is 4, inside the last character, so the
    // cut falls back to 3.
    return fromAnsi(bytes.left(ansiBoundaryAtOrBefore(bytes, bytes.size() - n)));
}

} // namespace platform
