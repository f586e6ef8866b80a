/*
 * Lists and reads the icon files carried as Qt resources, and copies them below a data folder.
 * Both readers register the resources before they touch them, so callers need no set-up, and
 * registerUserIcons goes through these two for each file.
 */
#include "assets/icons/UserIcons.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Error.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

// Outside any namespace, as the resource initialiser asks; it also keeps the linker from dropping
// the resources out of the static library.
static void initialiseIconResources()
{
    // A local static runs its initialiser once, however often the readers call this.
    static const bool done = [] {
        Q_INIT_RESOURCE(player_icon);
        return true;
    }();
    Q_UNUSED(done);
}

namespace icons {

namespace {
const QString kRoot = QStringLiteral(":/icons/");

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

QStringList carriedIconFiles()
{
    initialiseIconResources();
    QStringList files;
    QDirIterator it(kRoot, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next().mid(kRoot.size());
    // Makes the result independent of the order in which the iterator finds the files.
    files.sort();
    return files;
}

QByteArray carriedIcon(const QString& relativePath)
{
    initialiseIconResources();
    return readAll(kRoot + relativePath);
}

void registerUserIcons(const QString& dataHome)
{
    for (const QString& relative : carriedIconFiles()) {
        const QString target = dataHome + QStringLiteral("/icons/") + relative;
        const QByteArray bytes = carriedIcon(relative);
        // Comparing sizes first avoids reading a file whose length already differs. Equal length
        // is not enough, so the bytes decide.
        if (QFileInfo(target).size() == bytes.size() && readAll(target) == bytes)
            continue;
        const QString folder = QFileInfo(target).path();
        if (!QDir().mkpath(folder))
            throw platform::Error(QStringLiteral("Unable to create %1").arg(folder));
        platform::writeFileAtomically(target, bytes);
    }
}

} // namespace icons
