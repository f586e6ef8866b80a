#pragma once
// A system error number as the user reads it: in Chinese for the failures a user can do
// something about, the system's own text otherwise.
#include <QString>
#include <cerrno>
#include <cstring>

namespace player {

inline QString systemErrorText(int error)
{
    switch (error) {
    case EROFS:
        return QStringLiteral("只读文件系统");
    case EACCES:
    case EPERM:
        return QStringLiteral("权限不够");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("磁盘空间不足");
    case ENOENT:
        return QStringLiteral("文件或文件夹不存在");
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

} // namespace player
