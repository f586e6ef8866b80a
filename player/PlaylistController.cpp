#include "player/PlaylistController.h"

#include "player/FilePicker.h"
#include "player/Transport.h"

namespace player {

namespace {
void dropEntriesFrom(ListBox& list, int first)
{
    for (int i = list.count() - 1; i >= first; --i)
        list.remove(i);
}
} // namespace

PlaylistController::PlaylistController(
    Playlist& playlist, Transport& transport, FilePicker& picker, platform::UserFiles places)
    : playlist_(playlist)
    , transport_(transport)
    , picker_(picker)
    , places_(std::move(places))
    , files_(places_.folder(platform::UserFileKind::Data), places_.programFolder())
{
}

void PlaylistController::createMissingListFiles()
{
    if (places_.installed()) {
        places_.makeFolder(platform::UserFileKind::Data);
        files_.seed(places_.shippedCopy(QLatin1String(kPathListFile)),
            places_.shippedCopy(QLatin1String(kNameListFile)));
    }
    files_.createMissing();
}

void PlaylistController::loadListFiles()
{
    files_.load(playlist_);
    listsLoaded_ = true;
}

void PlaylistController::saveListFiles()
{
    // Lists that never loaded would replace a playlist the user still has on disk.
    if (listsLoaded_)
        files_.save(playlist_);
}

void PlaylistController::addFiles()
{
    const auto picked = picker_.pickFiles(kAddFilesFilter);
    if (!picked || picked->isEmpty())
        return;
    // The two lists may differ in length (files of different line counts): each is taken back
    // to its own length.
    const int pathsBefore = playlist_.paths.count();
    const int namesBefore = playlist_.names.count();
    for (const QString& file : *picked) {
        playlist_.names.add(displayName(file));
        playlist_.paths.add(file);
    }
    if (!listsLoaded_)
        return; // the files still hold a playlist these lists never read
    // Written once for the whole pick: the same files as rewriting both after every file, without
    // rewriting a long list a thousand times.
    try {
        files_.save(playlist_);
    } catch (...) {
        dropEntriesFrom(playlist_.paths, pathsBefore + 1);
        dropEntriesFrom(playlist_.names, namesBefore + 1);
        throw;
    }
}

void PlaylistController::openFile()
{
    const auto picked = picker_.pickFiles(kOpenFileFilter);
    if (!picked || picked->isEmpty())
        return;
    transport_.closeTrack();
    const QString file = picked->first();
    playlist_.append(file);
    transport_.loadAndPlay(file);
}

void PlaylistController::addDroppedFiles(const QStringList& paths)
{
    for (const QString& path : paths)
        playlist_.append(path);
}

void PlaylistController::removeSelectedEntry()
{
    playlist_.removeSelected();
}

void PlaylistController::clear()
{
    playlist_.clear();
}

void PlaylistController::selectByUser(int index)
{
    playlist_.selectByUser(index);
}

} // namespace player
