/*
 * Looks up a path's device kind by its extension in a fixed table built on first use; the file
 * itself is never opened.
 */
#include "platform/media/DeviceKind.h"

#include <QHash>

namespace platform::media {

namespace {

const QHash<QString, QString>& kindsByExtension()
{
    static const QHash<QString, QString> kinds = [] {
        QHash<QString, QString> table;
        for (const char* ext : {"mp3", "mp2", "mpa", "mpg", "mpeg", "mpe", "m1v", "wma", "wm", "asf", "wmv",
                 "aif", "aifc", "aiff", "au", "snd"})
            table.insert(QString::fromLatin1(ext), QStringLiteral("MPEGVideo"));
        table.insert(QStringLiteral("wav"), QStringLiteral("WaveAudio"));
        for (const char* ext : {"mid", "midi", "rmi"})
            table.insert(QString::fromLatin1(ext), QStringLiteral("Sequencer"));
        table.insert(QStringLiteral("avi"), QStringLiteral("AVIVideo"));
        return table;
    }();
    return kinds;
}

} // namespace

QString deviceKindFor(const QString& path)
{
    QString name = path.trimmed();
    // Only closing quotes matter, as an opening one lies before the dot: "C:\a.MP3" in quotes
    // still gives mp3.
    while (name.endsWith(QLatin1Char('"')))
        name.chop(1);
    const qsizetype slash = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot before the last separator belongs to a folder: in a.b/c the dot is at 1 and the slash
    // at 3. Without either, both are -1.
    if (dot <= slash)
        return {};
    // The table's keys are lower case; an unknown extension yields an empty string.
    return kindsByExtension().value(name.mid(dot + 1).toLower());
}

} // namespace platform::media
