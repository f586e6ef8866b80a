#include "player/MediaOpenDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace player {

MediaOpenDialog::MediaOpenDialog(QWidget* parent)
    : parent_(parent)
{
}

QString MediaOpenDialog::qtFilter(const QString& classicFilter)
{
    const QStringList parts = classicFilter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        filters << parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}

std::optional<QStringList> MediaOpenDialog::pickFiles(const QString& filter)
{
    QFileDialog dialog(parent_, QStringLiteral("打开"),
        lastFolder_.isEmpty() ? QDir::homePath() : lastFolder_, qtFilter(filter));
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setOption(QFileDialog::ReadOnly, false);
    dialog.setSizeGripEnabled(true);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QStringList picked = dialog.selectedFiles();
    // Next time the dialog opens where the user last picked.
    lastFolder_ = QFileInfo(picked.first()).absolutePath();
    return picked;
}

} // namespace player
