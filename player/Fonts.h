#pragma once
// The player's display face: the font file "font/qavrin.ttf" beside the current folder, added to
// the application's font table at start and removed at exit.
#include <QFont>
#include <QString>
#include <QStringList>

namespace player {

// Adds the font file when present; a missing or unusable file is not reported.
class PlayerFont {
public:
    explicit PlayerFont(const QString& currentFolder);
    ~PlayerFont();
    PlayerFont(const PlayerFont&) = delete;
    PlayerFont& operator=(const PlayerFont&) = delete;

private:
    int id_ = -1;
};

// The families to ask for the banner and the time label: the added file's face first.
QStringList displayFaces();
// A font whose character cell (ascent + descent) is at most cellHeight pixels.
QFont fontWithCellHeight(const QStringList& families, int cellHeight);

} // namespace player
