#pragma once
// What a track's file says about itself (its tags), as the media device gathered them while it
// played. Plain values only: the header knows no media framework. Tags come from the file, so
// they are outside input: shown as text, never used as names, paths or commands.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform {

// A picture larger than this is left out: no cover is worth holding that much.
inline constexpr qsizetype kMaxCoverBytes = 16 * 1024 * 1024;
// Texts are cut to this many UTF-16 units and artists after this many: a title is a line, and
// what is published must stay well inside a bus message.
inline constexpr qsizetype kMaxTagTextLength = 1024;
inline constexpr qsizetype kMaxArtists = 32;

// Copies share their bytes, so those are compared only when they are not the very same.
inline bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    return a.size() == b.size() && (a.constData() == b.constData() || a == b);
}

struct TrackTags {
    QString title;
    QStringList artists;
    QString album;
    unsigned trackNumber = 0; // 0: not given
    QByteArray cover; // the embedded picture's bytes as the file holds them, unchecked
    QString coverType; // its declared media type ("image/png"), as the file claims it

    bool isEmpty() const
    {
        return title.isEmpty() && artists.isEmpty() && album.isEmpty() && trackNumber == 0 && cover.isEmpty()
            && coverType.isEmpty();
    }
    bool operator==(const TrackTags& other) const
    {
        return title == other.title && artists == other.artists && album == other.album
            && trackNumber == other.trackNumber && coverType == other.coverType
            && sameBytes(cover, other.cover);
    }
};

} // namespace platform
