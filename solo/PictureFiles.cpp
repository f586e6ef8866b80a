#include "solo/PictureFiles.h"

#include "platform/core/AccessibleControl.h"
#include "platform/core/DialogOwner.h"
#include "platform/core/Error.h"

#include <QFileDialog>
#include <QImageReader>

namespace solo {

const char* const PictureFilter = "All (*.jpg;*.jpeg;*.bmp)|*.jpg;*.jpeg;*.bmp|JPEG Image File (*.jpg)|*.jpg|"
                                  "JPEG Image File (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp";

QString qtNameFilters(const QString& classicFilter)
{
    const QStringList parts = classicFilter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        const QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        // Qt reads the patterns from the last parentheses of an entry: a description that lists
        // them already says them, so they are not repeated.
        const QString listed = QLatin1Char('(') + patterns.join(QLatin1Char(';')) + QLatin1Char(')');
        if (description.endsWith(listed))
            description.chop(listed.size());
        filters << description.trimmed() + QStringLiteral(" (") + patterns.join(QLatin1Char(' '))
                + QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}

QString pickPictureFile(QWidget* parent)
{
    QWidget* owner = platform::dialogOwner(parent);
    QFileDialog dialog(owner, platform::ownedDialogFlags(owner));
    dialog.setObjectName(QStringLiteral("OpenPicDlg"));
    dialog.setWindowTitle(QStringLiteral("打开"));
    dialog.setNameFilter(qtNameFilters(QString::fromLatin1(PictureFilter)));
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Qt's own dialog, so that it wears the game's skin like every other window.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    platform::nameStandardDialogParts(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

QImage readPictureFile(const QString& path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format(); // empty when unreadable or of no known kind
    const bool otherKind = !format.isEmpty() && format != "jpeg" && format != "jpg" && format != "bmp";
    const QImage image = otherKind ? QImage() : reader.read();
    if (image.isNull()) {
        const QString cause = otherKind ? QStringLiteral("不是 JPEG 或 BMP 图片") : reader.errorString();
        throw platform::Error(platform::withCause(QStringLiteral("无法读取图片文件 %1").arg(path), cause));
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace solo
