#pragma once
// The pictures a track carries, put where desktop widgets can load them: mpris:artUrl names a
// file, and the picture only exists inside the track. One file per picture, named after a hash of
// its bytes, in the user's cache folder; the bytes are written as they are, never decoded here.
#include <QByteArray>
#include <QString>

namespace player::mpris {

class CoverArtCache {
public:
    explicit CoverArtCache(QString folder = defaultFolder());

    // $XDG_CACHE_HOME/tunedeck, or ~/.cache/tunedeck where that is unset or not an absolute path.
    static QString defaultFolder();
    const QString& folder() const { return folder_; }

    // The file holding `bytes`; written (atomically) only when no such file is there yet, so the
    // same picture is written once. The declared media type only chooses the file's extension.
    // Throws platform::Error when the file cannot be written.
    QString store(const QByteArray& bytes, const QString& mediaType) const;

private:
    QString folder_;
};

} // namespace player::mpris
