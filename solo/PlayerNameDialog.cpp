/*
 * Asks for the player's name and decides in done() whether the dialog may close. OK reaches done()
 * through accept(), Cancel through reject() after setting cancelPressed_, and Esc by clicking
 * Cancel. That flag alone lets an empty name through, and each showing resets it together with the
 * field, so one dialog can be shown again.
 */
#include "solo/PlayerNameDialog.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace solo {

namespace {

QLabel* redLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    label->setPalette(palette);
    return label;
}

} // namespace

// Naming the hints one by one leaves a title bar without the usual close button.
PlayerNameDialog::PlayerNameDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("TGetNameForm"));
    setWindowTitle(QStringLiteral("恭喜！恭喜！"));

    QLabel* mark = redLabel(QStringLiteral("※"), this);
    mark->setObjectName(QStringLiteral("LabelMark"));
    QLabel* congratulation
        = redLabel(QStringLiteral("在您忍受了种种曲折之后，您终于登上了高分榜！实在是恭喜恭喜呀！"), this);
    congratulation->setObjectName(QStringLiteral("LabelText"));
    congratulation->setWordWrap(true);
    // Keeps the wrapped sentence from being squeezed into a narrower column when the layout fixes
    // the dialog's size.
    congratulation->setMinimumWidth(220);
    auto* prompt = new QLabel(QStringLiteral("请输入您光荣的大名："), this);
    nameEdit_ = new QLineEdit(this);
    nameEdit_->setObjectName(QStringLiteral("NameEdit"));
    prompt->setBuddy(nameEdit_);
    nameEdit_->setAccessibleName(QStringLiteral("您的大名"));

    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("ButtonOK"));
    ok->setDefault(true);
    cancelButton_ = new QPushButton(QStringLiteral("取消"), this);
    cancelButton_->setObjectName(QStringLiteral("ButtonCancel"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton_, &QPushButton::clicked, this, [this] {
        // Must be set before reject(), which runs done() at once; otherwise an empty field would
        // keep the dialog open.
        cancelPressed_ = true;
        reject();
    });

    auto* top = new QHBoxLayout;
    top->addWidget(mark, 0, Qt::AlignTop);
    top->addWidget(congratulation, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancelButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(prompt);
    layout->addWidget(nameEdit_);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// The field as typed, blanks included and also after Cancel, so the dialog's result has to tell
// whether the name counts. The next showing clears it.
QString PlayerNameDialog::name() const
{
    return nameEdit_->text();
}

void PlayerNameDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    nameEdit_->clear();
    nameEdit_->setFocus();
    // A Cancel from an earlier showing would otherwise switch off the check for an empty name.
    cancelPressed_ = false;
    // Centres the dialog on the part of the primary screen that is free of panels; without a
    // screen it stays where it is.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void PlayerNameDialog::done(int result)
{
    // No message: the empty field just gets the focus back. Blanks count as a name.
    if (!cancelPressed_ && nameEdit_->text().isEmpty()) {
        nameEdit_->setFocus();
        return;
    }
    QDialog::done(result);
}

void PlayerNameDialog::keyPressEvent(QKeyEvent* event)
{
    // Esc is the Cancel button's.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // QDialog's own handling would call reject() without the flag, and done() would then
        // refuse to close on an empty field.
        cancelButton_->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace solo
