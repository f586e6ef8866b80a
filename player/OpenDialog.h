#pragma once
// The media open dialog `qavringet`: a classic filter ("description|pattern;pattern"), several
// files at once, and a start folder used until a file has been picked.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace player {

class OpenDialog {
public:
    QString Filter;
    QString InitialDir;
    bool AllowMultiSelect = true;
    QStringList Files; // after Execute: the picked files, in the dialog's order
    QString FileName() const { return Files.value(0); }

    // Shows the dialog; false when cancelled.
    bool Execute(QWidget* parent);

    // The filter in Qt's form: "description (pattern pattern)".
    static QString qtFilter(const QString& classicFilter);

    // Answers instead of a shown dialog (tests): the picked files, or nothing for cancel.
    std::function<std::optional<QStringList>(const OpenDialog&)> responder;

private:
    QString lastFolder_;
};

} // namespace player
