#include "platform/core/Error.h"

namespace platform {

QString listIndexErrorText(int index)
{
    return QStringLiteral("List index out of bounds (%1)").arg(index);
}

ListIndexError::ListIndexError(int index)
    : Error(listIndexErrorText(index))
{
}

} // namespace platform
