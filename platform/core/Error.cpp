/*
 * Builds the texts that errors carry; an empty cause adds no line, so no bare newline is left at
 * the end.
 */
#include "platform/core/Error.h"

namespace platform {

QString listIndexErrorText(int index)
{
    return QStringLiteral("List index out of bounds (%1)").arg(index);
}

QString withCause(const QString& text, const QString& cause)
{
    return cause.isEmpty() ? text : text + QLatin1Char('\n') + cause;
}

ListIndexError::ListIndexError(int index)
    : Error(listIndexErrorText(index))
{
}

} // namespace platform
