/*
 * Maps the ways a file can fail to open or play to finished sentences carrying the file name. The
 * small functions each fill one fixed sentence; pipelineErrorText sorts a GStreamer error by
 * domain, then by code, and reuses those sentences so that one cause reads the same wherever it
 * was found. No state is kept.
 */
#include "platform/media/MediaErrors.h"

namespace platform::media {

QString missingFileText(const QString& fileName)
{
    // The single arg() pass leaves a %1 inside the name itself untouched.
    return QStringLiteral("找不到文件 %1").arg(fileName);
}

QString unreadableFileText(const QString& fileName)
{
    return QStringLiteral("没有权限读取文件 %1").arg(fileName);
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
    // Codes repeat between domains (1 exists in all three used here), so the domain must be tested
    // first.
    if (error->domain == GST_RESOURCE_ERROR) {
        switch (error->code) {
        case GST_RESOURCE_ERROR_NOT_FOUND:
            return missingFileText(fileName);
        case GST_RESOURCE_ERROR_OPEN_READ:
        case GST_RESOURCE_ERROR_OPEN_READ_WRITE:
        case GST_RESOURCE_ERROR_READ:
            return QStringLiteral("无法读取文件 %1").arg(fileName);
        case GST_RESOURCE_ERROR_BUSY:
        // The track is only read, so a failed write is put down to the sound output.
        case GST_RESOURCE_ERROR_OPEN_WRITE:
        case GST_RESOURCE_ERROR_WRITE:
            return QStringLiteral("声音设备不可用，无法播放文件 %1").arg(fileName);
        // Unlisted codes leave the switch and get the general sentence at the end.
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
