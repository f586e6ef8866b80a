#pragma once
// The media open dialog `qavringet`: several files at once, resizable, starting in the home
// folder and then wherever the user last picked.
#include "player/FilePicker.h"

class QFileDialog;
class QWidget;

namespace player {

// Opens a file dialog wide enough for its details: the size, type and date columns take what
// their texts need and the name column the rest, so no text is cut short ("990…tes").
void fitFileDialogColumns(QFileDialog& dialog);

class MediaOpenDialog : public FilePicker {
public:
    explicit MediaOpenDialog(QWidget* parent);

    std::optional<QStringList> pickFiles(const QString& filter) override;

    // The classic filter in Qt's form: "description (pattern pattern)".
    static QString qtFilter(const QString& classicFilter);

private:
    QWidget* parent_;
    QString lastFolder_;
};

} // namespace player
