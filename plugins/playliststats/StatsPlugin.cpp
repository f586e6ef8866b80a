// The playlist statistics plug-in: entries, total size on disk and missing files of the player's
// playlist, read from its list files. A modal window: nothing of this library is left behind
// when ShowDLLForm returns.
#include "PlaylistStats.h"

#include <tunedeck_plugin.h>

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QStringDecoder>
#include <QVBoxLayout>

namespace {

const char captionBytes[] = "\xb2\xa5\xb7\xc5\xc1\xd0\xb1\xed\xcd\xb3\xbc\xc6"; // 播放列表统计, GB18030

QString fromGb18030(const char* bytes)
{
    QStringDecoder decoder("GB18030", QStringConverter::Flag::Stateless);
    return decoder(QByteArrayView(bytes));
}

QLabel* valueLabel(const QString& text, const char* name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

void runDialog(QWidget* parent, const QString& title)
{
    // The player names the folder of its list files: an installed copy keeps them in each user's
    // own folder. Without the name they are in the program folder.
    QString listFolder = qApp->property("playlistFolder").toString();
    if (listFolder.isEmpty())
        listFolder = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    const playlist_stats::PlaylistStats stats
        = playlist_stats::collectStats(listFolder, QDir::currentPath() + QLatin1Char('/'));

    QDialog dialog(parent);
    dialog.setObjectName(QString::fromLatin1("playlistStatsDialog"));
    dialog.setWindowTitle(title);
    auto* layout = new QVBoxLayout(&dialog);
    auto* form = new QFormLayout;
    QString entries = QString::number(stats.entries);
    if (!stats.pathListFound)
        entries = QString::fromUtf8("0(没有找到 qavrinpath.txt)");
    else if (stats.names != stats.entries)
        entries += QString::fromUtf8("(名称列表有 %1 条)").arg(stats.names);
    form->addRow(QString::fromUtf8("条目:"), valueLabel(entries, "entries", &dialog));
    form->addRow(QString::fromUtf8("磁盘上的总大小:"),
        valueLabel(playlist_stats::sizeText(stats.totalBytes), "totalSize", &dialog));
    form->addRow(QString::fromUtf8("缺失的文件:"),
        valueLabel(QString::number(stats.missing.size()), "missingCount", &dialog));
    layout->addLayout(form);
    if (!stats.missing.isEmpty()) {
        auto* missing = new QListWidget(&dialog);
        missing->setObjectName(QString::fromLatin1("missingFiles"));
        missing->addItems(stats.missing);
        layout->addWidget(missing);
    }
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(QString::fromUtf8("关闭"), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.exec();
}

} // namespace

extern "C" {

const char* GetCaption(void)
{
    return captionBytes;
}

bool ShowDLLForm(uintptr_t applicationWindow, const char* caption)
{
    QWidget* parent = QWidget::find(static_cast<WId>(applicationWindow)); // none: a window of its own
    runDialog(parent, fromGb18030(caption ? caption : captionBytes));
    return true;
}

} // extern "C"
