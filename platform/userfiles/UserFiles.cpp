#include "platform/userfiles/UserFiles.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <sys/stat.h>

namespace platform {

namespace {

const QString kSuiteFolder = QStringLiteral("tunedeck");

QString userFolder(const QString& variableValue, const QString& home, const QString& fallback)
{
    // The base-directory rules ignore relative values.
    const QString base
        = !variableValue.isEmpty() && QDir::isAbsolutePath(variableValue) ? variableValue : home + fallback;
    return QDir::cleanPath(base + QLatin1Char('/') + kSuiteFolder) + QLatin1Char('/');
}

const char* variableOf(UserFileKind kind)
{
    return kind == UserFileKind::Settings ? "XDG_CONFIG_HOME" : "XDG_DATA_HOME";
}

// Each missing folder of the path from the top down, private to the user as the base-directory
// rules ask. The error names the folder wanted; the reason below is the first one that failed.
void makePath(const QString& folder, UserFileKind kind)
{
    QStringList missing;
    for (QString at = QDir::cleanPath(folder); !QFileInfo(at).isDir();) {
        missing.prepend(at);
        const QString parent = QFileInfo(at).path();
        if (parent == at)
            break;
        at = parent;
    }
    for (const QString& path : missing) {
        int error = ::mkdir(QFile::encodeName(path).constData(), 0700) == 0 ? 0 : errno;
        if (error == EEXIST && !QFileInfo(path).isDir())
            error = ENOTDIR;
        if (error != 0 && error != EEXIST)
            throw Error(withCause(
                QStringLiteral("无法创建文件夹“%1”。请检查上一级文件夹的权限，"
                               "或者把环境变量 %2 设为一个可以写入的文件夹。")
                    .arg(QDir::toNativeSeparators(QDir::cleanPath(folder)), QLatin1String(variableOf(kind))),
                qt_error_string(error)));
    }
}

} // namespace

UserEnvironment UserEnvironment::ofProcess()
{
    return {QDir::homePath(), qEnvironmentVariable("XDG_DATA_HOME"), qEnvironmentVariable("XDG_CONFIG_HOME")};
}

UserFiles::UserFiles(QString programFolder, const UserEnvironment& environment)
    : programFolder_(std::move(programFolder))
    , installed_(QFileInfo(programFolder_ + QLatin1String(kInstalledMarker)).isFile())
    , dataFolder_(userFolder(environment.dataHome, environment.home, QStringLiteral("/.local/share")))
    , settingsFolder_(userFolder(environment.configHome, environment.home, QStringLiteral("/.config")))
{
}

QString UserFiles::folder(UserFileKind kind, const QString& portableFolder) const
{
    if (!installed_)
        return portableFolder;
    return kind == UserFileKind::Settings ? settingsFolder_ : dataFolder_;
}

void UserFiles::makeFolder(UserFileKind kind) const
{
    if (installed_)
        makePath(folder(kind), kind);
}

std::optional<QByteArray> UserFiles::shippedCopy(const QString& name) const
{
    const QString path = programFolder_ + name;
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    QFile file(path);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw Error(
            withCause(QStringLiteral("无法读取随程序提供的文件“%1”。").arg(QDir::toNativeSeparators(path)),
                file.errorString()));
    return bytes;
}

void UserFiles::seed(UserFileKind kind, const QString& name) const
{
    if (!installed_)
        return;
    const QString target = folder(kind) + name;
    const QFileInfo existing(target);
    // Made in any case: the program writes the file there later even when nothing ships.
    makePath(existing.path(), kind);
    // A link the user put there counts as their file, even one whose target is gone.
    if (existing.exists() || existing.isSymLink())
        return;
    if (const std::optional<QByteArray> shipped = shippedCopy(name))
        writeFileAtomically(target, *shipped);
}

} // namespace platform
