#pragma once
// The media open dialog `qavringet`: several files at once, resizable, starting in the home
// folder and then wherever the user last picked.
#include "player/FilePicker.h"

class QWidget;

namespace player {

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
