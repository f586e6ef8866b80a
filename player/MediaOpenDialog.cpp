/*
 * Runs a multi-file open dialog and remembers the folder of the last pick for the next one. The
 * caller's filter is first rewritten for Qt, then the dialog is widened and its columns set before
 * it is shown.
 */
#include "player/MediaOpenDialog.h"

#include "platform/core/AccessibleControl.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QTreeView>
#include <algorithm>

namespace player {

void fitFileDialogColumns(QFileDialog& dialog)
{
    // Our own dialog, so its columns can be reached; a desktop's dialog sizes itself.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setViewMode(QFileDialog::Detail);
    // The view is looked up by its object name inside Qt's own dialog, whose widgets exist once
    // the native one is ruled out; if it is not found, the columns stay as they are.
    if (auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = details->header();
        // Otherwise the last column would compete with the name column for the spare width.
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < header->count(); ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    // Room for a name of forty characters beside the other three columns.
    const int wide = dialog.fontMetrics().averageCharWidth() * 110;
    // At 8 pixels a character this asks for 880 by 528; a larger dialog is not shrunk.
    dialog.resize(std::max(dialog.width(), wide), std::max(dialog.height(), wide * 6 / 10));
}

MediaOpenDialog::MediaOpenDialog(QWidget* parent)
    : parent_(parent)
{
}

QString MediaOpenDialog::qtFilter(const QString& classicFilter)
{
    const QStringList parts = classicFilter.split(QLatin1Char('|'));
    QStringList filters;
    // Description and patterns come in pairs: "Audio|*.mp3;*.wav" becomes "Audio (*.mp3 *.wav)". A
    // last part without a partner is dropped.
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
    fitFileDialogColumns(dialog);
    platform::nameStandardDialogParts(dialog);
    // Leaving here keeps the remembered folder as it was.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QStringList picked = dialog.selectedFiles();
    // Next time the dialog opens where the user last picked.
    lastFolder_ = QFileInfo(picked.first()).absolutePath();
    return picked;
}

} // namespace player
