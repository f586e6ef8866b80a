#include "player/FileTypes.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Error.h"
#include "platform/registry/Registry.h"

#include "assets/icons/UserIcons.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace player {

namespace {

void writeDefaultValue(platform::Registry& registry, const QString& key, const QString& value)
{
    // A relative path opens below the open key: each value starts from the root, and the check
    // below may leave its key open.
    registry.CloseKey();
    // Every start registers again; a value already in place is left alone rather than rewriting
    // the shared store (and syncing it to disk) eight times per start.
    if (registry.KeyExists(key) && registry.OpenKey(key, false) && registry.ValueExists(QString())
        && registry.ReadString(QString()) == value)
        return;
    registry.CloseKey();
    registry.OpenKey(key, true);
    registry.WriteString(QString(), value);
}

QString xdgHome(const char* variable, const QString& fallback)
{
    const QString value = qEnvironmentVariable(variable);
    // The base-directory rules ignore relative values.
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return value;
    return QDir::homePath() + fallback;
}

// A missing file reads as empty; one that exists but cannot be read is an error, never "empty".
QByteArray readWhole(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        throw platform::Error(QStringLiteral("无法读取文件 %1，播放器没能登记为音乐文件的打开程序。"
                                             "请检查这个文件的权限，然后重新启动播放器。")
                                  .arg(path));
    return file.readAll();
}

void makeFolder(const QString& folder)
{
    if (!QDir().mkpath(folder))
        throw platform::Error(QStringLiteral("无法创建文件夹 %1，播放器没能登记为音乐文件的打开程序。"
                                             "请检查上一级文件夹是否可写，然后重新启动播放器。")
                                  .arg(folder));
}

void writeFileType(platform::Registry& registry, QString extension, QString progId,
    const QString& description, const QString& iconPath, const QString& commandPath)
{
    extension.remove(QLatin1Char('.'));
    if (extension.isEmpty() || commandPath.isEmpty())
        return;
    if (progId.isEmpty())
        progId = extension + QStringLiteral("_auto_file");
    extension.prepend(QLatin1Char('.'));

    writeDefaultValue(registry, extension, progId);
    writeDefaultValue(registry, progId, description);
    if (!iconPath.isEmpty())
        writeDefaultValue(registry, progId + QStringLiteral("\\DefaultIcon"), iconPath);
    writeDefaultValue(
        registry, progId + QStringLiteral("\\shell\\open\\command"), commandPath + QStringLiteral(" \"%1\""));
}

// Runs the writes to their end, then tells what the registry store had to do on its own meanwhile
// (a broken store set aside) as an error; an error of the writes carries that notice along.
template<class Writes> void writeThenRaiseStoreNotices(platform::Registry& registry, Writes&& writes)
{
    try {
        writes();
    } catch (const platform::Error& e) {
        if (const std::optional<platform::Error> notice = registry.takeStoreNotice())
            throw platform::Error(platform::withCause(e.text(), notice->text()));
        throw;
    }
    if (std::optional<platform::Error> notice = registry.takeStoreNotice())
        throw *notice;
}

} // namespace

void registerFileType(QString extension, QString progId, const QString& description, const QString& iconPath,
    const QString& commandPath)
{
    platform::Registry registry(platform::RegistryRoot::ClassesRoot);
    writeThenRaiseStoreNotices(
        registry, [&] { writeFileType(registry, extension, progId, description, iconPath, commandPath); });
}

void registerMediaOpener(const QString& executable, bool withDesktopEntry)
{
    platform::Registry registry(platform::RegistryRoot::ClassesRoot);
    writeThenRaiseStoreNotices(registry, [&] {
        writeFileType(registry, QStringLiteral(".wma"), QStringLiteral("qavrinfile"), kFileTypeDescription,
            executable, executable);
        writeFileType(registry, QStringLiteral(".mp3"), QStringLiteral("qavrin1file"), kFileTypeDescription,
            executable, executable);
        if (withDesktopEntry)
            registerDesktopOpener(executable);
    });
}

QString desktopExecProgram(const QString& executable)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`=%");
    const bool needsQuotes
        = std::any_of(executable.begin(), executable.end(), [](QChar c) { return reserved.contains(c); });
    if (!needsQuotes)
        return executable;
    QString quoted = QStringLiteral("\"");
    for (QChar c : executable) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    quoted += QLatin1Char('"');
    // The value itself is a string value of the entry file, where a backslash is escaped once more;
    // a literal percent sign is written twice.
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    quoted.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return quoted;
}

QString desktopStringValue(const QString& value)
{
    QString escaped;
    for (QChar c : value) {
        switch (c.unicode()) {
        case '\\':
            escaped += QStringLiteral("\\\\");
            break;
        case '\n':
            escaped += QStringLiteral("\\n");
            break;
        case '\t':
            escaped += QStringLiteral("\\t");
            break;
        case '\r':
            escaped += QStringLiteral("\\r");
            break;
        default:
            escaped += c;
        }
    }
    // Blanks before a value are dropped by readers unless escaped.
    if (escaped.startsWith(QLatin1Char(' ')))
        escaped.replace(0, 1, QStringLiteral("\\s"));
    return escaped;
}

QByteArray desktopEntryText(const QString& executable)
{
    // Started from a file manager the player runs in the program folder, as from ./run: the font
    // and the games are taken from the current folder.
    const QString programFolder = QFileInfo(executable).absolutePath();
    QString text = QStringLiteral("[Desktop Entry]\n"
                                  "Type=Application\n"
                                  "Name=tunedeck\n"
                                  "Comment=%1\n"
                                  "Exec=%2 %f\n"
                                  "Path=%3\n"
                                  "Terminal=false\n"
                                  "Icon=tunedeck\n"
                                  "Categories=AudioVideo;Audio;Player;\n"
                                  "MimeType=%4;\n")
                       .arg(kFileTypeDescription, desktopExecProgram(executable),
                           desktopStringValue(programFolder), kOpenedMimeTypes.join(QLatin1Char(';')));
    return text.toUtf8();
}

QByteArray withDefaultApplications(
    const QByteArray& mimeApps, const QStringList& mimeTypes, const QString& desktopId)
{
    QList<QByteArray> lines = mimeApps.split('\n');
    // A final line end leaves an empty last piece: keep it out of the editing and put it back.
    const bool endsWithNewline = mimeApps.isEmpty() || mimeApps.endsWith('\n');
    if (endsWithNewline)
        lines.removeLast();

    const QByteArray section = "[Default Applications]";
    auto isSectionHeader = [](const QByteArray& line) { return line.trimmed().startsWith('['); };

    qsizetype sectionStart = -1;
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].trimmed() == section) {
            sectionStart = i;
            break;
        }
    if (sectionStart < 0) {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines.append(QByteArray());
        lines.append(section);
        sectionStart = lines.size() - 1;
    }
    qsizetype sectionEnd = sectionStart + 1;
    while (sectionEnd < lines.size() && !isSectionHeader(lines[sectionEnd]))
        ++sectionEnd;

    for (const QString& mimeType : mimeTypes) {
        const QByteArray key = mimeType.toUtf8();
        const QByteArray entry = key + '=' + desktopId.toUtf8() + ';';
        bool replaced = false;
        for (qsizetype i = sectionStart + 1; i < sectionEnd; ++i) {
            const QByteArray& line = lines[i];
            const qsizetype eq = line.indexOf('=');
            if (eq > 0 && line.left(eq).trimmed() == key) {
                lines[i] = entry;
                replaced = true;
                break;
            }
        }
        if (replaced)
            continue;
        // After the section's last non-blank line, so a blank line before the next section stays.
        qsizetype at = sectionEnd;
        while (at > sectionStart + 1 && lines[at - 1].trimmed().isEmpty())
            --at;
        lines.insert(at, entry);
        ++sectionEnd;
    }
    QByteArray out = lines.join('\n');
    out += '\n';
    return out;
}

void registerDesktopOpener(const QString& executable)
{
    const QString dataHome = xdgHome("XDG_DATA_HOME", QStringLiteral("/.local/share"));
    // The icon first: the menu shows the entry as soon as it appears.
    icons::registerUserIcons(dataHome);
    const QString applications = dataHome + QStringLiteral("/applications");
    makeFolder(applications);
    const QString entryPath = applications + QLatin1Char('/') + kDesktopId;
    const QByteArray entry = desktopEntryText(executable);
    if (readWhole(entryPath) != entry)
        platform::writeFileAtomically(entryPath, entry);

    const QString config = xdgHome("XDG_CONFIG_HOME", QStringLiteral("/.config"));
    makeFolder(config);
    const QString mimeAppsPath = config + QStringLiteral("/mimeapps.list");
    const QByteArray before = readWhole(mimeAppsPath);
    const QByteArray after = withDefaultApplications(before, kOpenedMimeTypes, kDesktopId);
    if (after != before)
        platform::writeFileAtomically(mimeAppsPath, after);
}

} // namespace player
