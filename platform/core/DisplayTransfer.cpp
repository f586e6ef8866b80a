/*
 * Switches Qt's X11 shared-memory images off through the environment.
 */
#include "platform/core/DisplayTransfer.h"

#include <QByteArray>
#include <QtGlobal>

namespace platform {

void sendImagesInRequests()
{
    // An empty value counts as set.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", QByteArray("1"));
}

} // namespace platform
