#pragma once
// Where the playlist commands get the files the user picks: the media open dialog in the program,
// a scripted answer in tests.
#include <QString>
#include <QStringList>
#include <optional>

namespace player {

class FilePicker {
public:
    virtual ~FilePicker() = default;
    // The files picked under a classic filter ("description|pattern;pattern"), in the picker's
    // order; nothing when the user cancels.
    virtual std::optional<QStringList> pickFiles(const QString& filter) = 0;
};

} // namespace player
