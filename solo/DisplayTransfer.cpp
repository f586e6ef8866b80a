#include "solo/DisplayTransfer.h"

#include <QByteArray>
#include <QtGlobal>

namespace solo {

void sendImagesInRequests()
{
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", QByteArray("1"));
}

} // namespace solo
