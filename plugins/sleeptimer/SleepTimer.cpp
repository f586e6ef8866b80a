// The sleep timer plug-in: stops playback and closes the player's window after N minutes.
//
// The player unloads its plug-ins when its window closes, which is exactly what this one asks
// for. So the countdown is a plain QTimer on the player's window, wired to Qt's own slots
// (the stop command's trigger(), the window's close()): when it fires, no code or data of this
// library is used. Everything else lives only while ShowDLLForm runs. Texts that outlive the call
// are built at run time (no QStringLiteral, which points into this library).
#include <tunedeck_plugin.h>

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStringDecoder>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const char captionBytes[] = "\xcb\xaf\xc3\xdf\xb6\xa8\xca\xb1"; // 睡眠定时, GB18030
constexpr int maxMinutes = 24 * 60;

QString fromGb18030(const char* bytes)
{
    QStringDecoder decoder("GB18030", QStringConverter::Flag::Stateless);
    return decoder(QByteArrayView(bytes));
}

QTimer* countdownOf(QWidget* window)
{
    return window->findChild<QTimer*>(QString::fromLatin1("sleepTimer"), Qt::FindDirectChildrenOnly);
}

void startCountdown(QWidget* window, int minutes)
{
    QTimer* timer = countdownOf(window);
    if (!timer) {
        timer = new QTimer(window);
        timer->setObjectName(QString::fromLatin1("sleepTimer"));
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer); // a coarse timer may be minutes late on a long countdown
        // The menu's "停止" first, so playback has stopped when the close steps run.
        if (QAction* stop = window->findChild<QAction*>(QString::fromLatin1("N8")))
            QObject::connect(timer, SIGNAL(timeout()), stop, SLOT(trigger()));
        QObject::connect(timer, SIGNAL(timeout()), window, SLOT(close()));
    }
    timer->start(minutes * 60 * 1000);
}

QString remainingText(const QTimer* timer)
{
    if (!timer || !timer->isActive())
        return QString::fromUtf8("未定时");
    const int minutes = (timer->remainingTime() + 59999) / 60000;
    return QString::fromUtf8("还剩 %1 分钟停止播放并关闭播放器").arg(minutes);
}

// The modal dialog: minutes, start, cancel a running countdown, close.
void runDialog(QWidget* window, const QString& title)
{
    QDialog dialog(window);
    dialog.setObjectName(QString::fromLatin1("sleepTimerDialog"));
    dialog.setWindowTitle(title);
    auto* layout = new QVBoxLayout(&dialog);
    auto* status = new QLabel(remainingText(countdownOf(window)), &dialog);
    status->setObjectName(QString::fromLatin1("status"));
    layout->addWidget(status);
    layout->addWidget(new QLabel(QString::fromUtf8("多少分钟后停止播放并关闭播放器:"), &dialog));
    auto* minutes = new QSpinBox(&dialog);
    minutes->setObjectName(QString::fromLatin1("minutes"));
    minutes->setRange(1, maxMinutes);
    minutes->setValue(30);
    minutes->setSuffix(QString::fromUtf8(" 分钟"));
    layout->addWidget(minutes);

    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* start = buttons->addButton(QString::fromUtf8("开始"), QDialogButtonBox::AcceptRole);
    start->setObjectName(QString::fromLatin1("start"));
    QPushButton* cancelTimer
        = buttons->addButton(QString::fromUtf8("取消定时"), QDialogButtonBox::ActionRole);
    cancelTimer->setObjectName(QString::fromLatin1("cancelTimer"));
    cancelTimer->setEnabled(countdownOf(window) && countdownOf(window)->isActive());
    buttons->addButton(QString::fromUtf8("关闭"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);

    QObject::connect(start, &QPushButton::clicked, &dialog, [&] {
        startCountdown(window, minutes->value());
        dialog.accept();
    });
    QObject::connect(cancelTimer, &QPushButton::clicked, &dialog, [&] {
        if (QTimer* timer = countdownOf(window))
            timer->stop();
        dialog.accept();
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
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
    QWidget* window = QWidget::find(static_cast<WId>(applicationWindow));
    if (!window)
        return false; // nothing to stop or close
    runDialog(window, caption ? fromGb18030(caption) : fromGb18030(captionBytes));
    return true;
}

} // extern "C"
