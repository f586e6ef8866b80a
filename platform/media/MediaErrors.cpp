#include "platform/media/MediaErrors.h"

#include "platform/core/Error.h"

#include <QFile>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::media {

namespace {

QString missingText(const QString& name)
{
    return QStringLiteral("找不到文件 %1").arg(name);
}
QString unreadableText(const QString& name)
{
    return QStringLiteral("没有权限读取文件 %1").arg(name);
}

} // namespace

void requireMediaFile(const QString& fileName)
{
    const QByteArray path = QFile::encodeName(fileName);
    struct stat info { };
    // stat follows links: a link to a FIFO is refused like the FIFO.
    if (::stat(path.constData(), &info) != 0) {
        if (errno == EACCES)
            throw Error(unreadableText(fileName));
        throw Error(missingText(fileName));
    }
    if (S_ISDIR(info.st_mode))
        throw Error(QStringLiteral("%1 是文件夹，不是媒体文件").arg(fileName));
    if (!S_ISREG(info.st_mode))
        throw Error(QStringLiteral("%1 不是普通文件，不能播放").arg(fileName));
    if (::access(path.constData(), R_OK) != 0)
        throw Error(unreadableText(fileName));
    if (info.st_size == 0)
        throw Error(QStringLiteral("文件 %1 是空的").arg(fileName));
}

QString unknownDeviceKindText(const QString& fileName)
{
    return QStringLiteral("无法根据扩展名确定文件 %1 的设备类型").arg(fileName);
}

QString missingPluginText(const QString& fileName)
{
    return QStringLiteral("缺少播放文件 %1 所需的解码器").arg(fileName);
}

QString openTimeoutText(const QString& fileName)
{
    return QStringLiteral("打开文件 %1 超时").arg(fileName);
}

QString damagedFileText(const QString& fileName)
{
    return QStringLiteral("文件 %1 已损坏或不完整").arg(fileName);
}

QString pipelineErrorText(const QString& fileName, const GError* error)
{
    if (!error)
        return QStringLiteral("无法播放文件 %1").arg(fileName);
    if (error->domain == GST_RESOURCE_ERROR) {
        switch (error->code) {
        case GST_RESOURCE_ERROR_NOT_FOUND:
            return missingText(fileName);
        case GST_RESOURCE_ERROR_OPEN_READ:
        case GST_RESOURCE_ERROR_OPEN_READ_WRITE:
        case GST_RESOURCE_ERROR_READ:
            return QStringLiteral("无法读取文件 %1").arg(fileName);
        case GST_RESOURCE_ERROR_BUSY:
        case GST_RESOURCE_ERROR_OPEN_WRITE:
        case GST_RESOURCE_ERROR_WRITE:
            return QStringLiteral("声音设备不可用，无法播放文件 %1").arg(fileName);
        default:
            break;
        }
    } else if (error->domain == GST_STREAM_ERROR) {
        switch (error->code) {
        case GST_STREAM_ERROR_TYPE_NOT_FOUND:
            return QStringLiteral("无法识别文件 %1 的格式").arg(fileName);
        case GST_STREAM_ERROR_CODEC_NOT_FOUND:
            return missingPluginText(fileName);
        case GST_STREAM_ERROR_WRONG_TYPE:
        case GST_STREAM_ERROR_DEMUX:
        case GST_STREAM_ERROR_DECODE:
        case GST_STREAM_ERROR_FORMAT:
        case GST_STREAM_ERROR_FAILED:
            return damagedFileText(fileName);
        default:
            break;
        }
    } else if (error->domain == GST_CORE_ERROR && error->code == GST_CORE_ERROR_MISSING_PLUGIN) {
        return missingPluginText(fileName);
    }
    return QStringLiteral("无法播放文件 %1").arg(fileName);
}

} // namespace platform::media
