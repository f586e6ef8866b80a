/*
 * Gets files from the responder if one is set, otherwise from a Qt dialog, and treats both answers
 * alike: a non-empty pick replaces Files and the remembered folder, anything else leaves both
 * untouched.
 */
#include "player/OpenDialog.h"

#include <QFileDialog>
#include <QFileInfo>

namespace player {

QString OpenDialog::qtFilter(const QString& classicFilter)
{
    const QStringList parts = classicFilter.split(QLatin1Char('|'));
    QStringList filters;
    // Steps by pairs, so "A|*.a;*.b|B|*.c" gives "A (*.a *.b);;B (*.c)"; an unpaired last part is
    // skipped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        filters << parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}

bool OpenDialog::Execute(QWidget* parent)
{
    std::optional<QStringList> picked;
    if (responder) {
        picked = responder(*this);
    } else {
        // InitialDir counts only until the first successful pick.
        QFileDialog dialog(parent, QStringLiteral("打开"), lastFolder_.isEmpty() ? InitialDir : lastFolder_,
            qtFilter(Filter));
        dialog.setFileMode(AllowMultiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
        dialog.setOption(QFileDialog::ReadOnly, false);
        dialog.setSizeGripEnabled(true);
        if (dialog.exec() == QDialog::Accepted)
            picked = dialog.selectedFiles();
    }
    if (!picked || picked->isEmpty())
        return false;
    Files = *picked;
    // Next time the dialog opens where the user last picked.
    lastFolder_ = QFileInfo(Files.first()).absolutePath();
    return true;
}

} // namespace player
