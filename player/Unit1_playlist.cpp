// TForm1: adding, opening, removing and clearing playlist entries, and files handed in by others.
#include "player/Unit1.h"

#include "platform/text/Ansi.h"

#include <QDir>

namespace player {

void TForm1::addFiles()
{
    qavringet.Filter = QStringLiteral("*.mp3,*wma|*wma;*mp3");
    if (qavringet.InitialDir.isEmpty())
        qavringet.InitialDir = QDir::homePath();
    if (!qavringet.Execute(this))
        return;
    const int before = playlist_.check.count();
    for (const QString& file : qavringet.Files) {
        playlist_.checkshow.add(displayName(file));
        playlist_.check.add(file);
    }
    if (!listsLoaded_)
        return; // the files still hold a playlist these lists never read
    // Written once for the whole pick: the same files as rewriting both after every file, without
    // rewriting a long list a thousand times. A failed write stops adding after the first file,
    // as writing after each file would have.
    try {
        saveListFiles(playlist_, options_.programFolder);
    } catch (...) {
        for (int i = playlist_.check.count() - 1; i > before; --i) {
            playlist_.check.remove(i);
            playlist_.checkshow.remove(i);
        }
        throw;
    }
}

void TForm1::N2Click()
{
    addFiles();
}
void TForm1::N10Click()
{
    addFiles();
}
void TForm1::BitBtn1Click()
{
    addFiles();
}

void TForm1::N3Click()
{
    qavringet.Filter = QStringLiteral("*.mp3,*wma|*mp3;*wma");
    if (qavringet.InitialDir.isEmpty())
        qavringet.InitialDir = QDir::homePath();
    if (!qavringet.Execute(this))
        return;
    qavrinplay().Close();
    const QString file = qavringet.FileName();
    playlist_.append(file);
    LoadAndPlay(file);
}

void TForm1::removeSelected()
{
    playlist_.removeSelected();
}
void TForm1::N12Click()
{
    removeSelected();
}
void TForm1::Button1Click()
{
    removeSelected();
}

void TForm1::N11Click()
{
    playlist_.clear();
}

void TForm1::WMDropFiles(const QStringList& paths)
{
    // A drop never reports: whatever cannot be taken is left out.
    try {
        for (const QString& path : paths)
            playlist_.append(path);
    } catch (...) {
    }
}

void TForm1::WMCopyData(const QByteArray& text)
{
    LoadAndPlay(copyDataPath(platform::fromAnsi(text)));
}

void TForm1::checkshowClick(int row)
{
    playlist_.checkshowUserSelect(row);
}

void TForm1::checkshowDblClick()
{
    transport_.playSelected();
}

} // namespace player
