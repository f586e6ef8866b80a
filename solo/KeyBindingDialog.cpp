/*
 * Lets the player choose a key for each of five actions by pressing it in a field. A pressed key
 * is turned into a code and its name is shown; if it may be bound, the field's callback stores the
 * code in pending_. OK copies the pending codes into the caller's bindings, then closes through
 * done(), which refuses while a field shows an invalid key. Rows, fields_ and pending_ share one
 * index, so their order must agree.
 */
#include "solo/KeyBindingDialog.h"

#include "platform/core/MessageBox.h"
#include "platform/keys/VirtualKeys.h"
#include "solo/KeyNames.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace solo {

namespace {

// The fields in the dialog's order, with the binding each one edits.
struct FieldRow {
    const char* label;
    const char* objectName;
    // A pointer to a member, so one loop can read and write whichever binding the row names.
    int KeyBindings::*binding;
};
constexpr FieldRow Rows[5] = {
    {"方块下降", "EditDown", &KeyBindings::down},
    {"向左移动", "EditLeft", &KeyBindings::left},
    {"向右移动", "EditRight", &KeyBindings::right},
    {"旋转方块", "EditChange", &KeyBindings::turn},
    {"快速下降", "EditSpeed", &KeyBindings::drop},
};

bool isEnter(const QKeyEvent& event)
{
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

} // namespace

KeyCaptureField::KeyCaptureField(QWidget* parent)
    : QLineEdit(parent)
{
    // Keeps typed text out of the field; its content is set by showKeyName alone.
    setReadOnly(true);
    setContextMenuPolicy(Qt::NoContextMenu);
}

bool KeyCaptureField::showKeyName(int code)
{
    const std::optional<std::string> name = bindableKeyName(code);
    // An unbindable key replaces the shown name as well, and showsInvalidKey later recognises it
    // by this text.
    setText(QString::fromUtf8(name ? name->c_str() : InvalidKeyName));
    setCursorPosition(int(text().size()));
    return name.has_value();
}

void KeyCaptureField::keyPressEvent(QKeyEvent* event)
{
    // Tab never gets here (the widget moves the focus first); Enter is the dialog's.
    if (isEnter(*event)) {
        // An ignored key event travels on to the parent widgets and so reaches the dialog.
        event->ignore();
        return;
    }
    const int code = platform::vk::fromKeyEvent(*event);
    // The name is shown for each key, but the callback hears only of bindable ones, so after an
    // invalid key the pending code is still the last valid one.
    if (showKeyName(code) && onBindableKey)
        onBindableKey(code);
}

void KeyCaptureField::focusInEvent(QFocusEvent* event)
{
    // The caret stays where it was: the text is never selected on focus.
    const int caret = cursorPosition();
    QLineEdit::focusInEvent(event);
    deselect();
    setCursorPosition(caret);
}

KeyBindingDialog::KeyBindingDialog(KeyBindings& bindings, QWidget* parent)
    : QDialog(parent)
    , bindings_(bindings)
{
    setObjectName(QStringLiteral("TSelectKeyForm"));
    setWindowTitle(QStringLiteral("键盘设定"));

    auto* group = new QGroupBox(QStringLiteral("键盘设定"), this);
    auto* grid = new QGridLayout(group);
    for (int i = 0; i < 5; ++i) {
        auto* label = new QLabel(QString::fromUtf8(Rows[i].label), group);
        grid->addWidget(label, i, 0);
        KeyCaptureField* field = fields_[i] = new KeyCaptureField(group);
        field->setObjectName(QLatin1String(Rows[i].objectName));
        // Named by its label, not by the group around the five.
        label->setBuddy(field);
        field->setAccessibleName(label->text());
        field->setAccessibleDescription(QStringLiteral("按下要用的键"));
        grid->addWidget(field, i, 1);
        const int binding = bindings_.*Rows[i].binding;
        field->showKeyName(binding);
        // Set directly because showKeyName does not call the callback; a field that is never
        // touched thus writes its old binding back on OK.
        pending_[i] = std::uint16_t(binding);
        // The index is captured by value: the callback runs long after the loop variable is gone.
        field->onBindableKey = [this, i](int code) { pending_[i] = std::uint16_t(code); };
    }

    okButton_ = new QPushButton(QStringLiteral("确定"), this);
    okButton_->setObjectName(QStringLiteral("ButtonOk"));
    okButton_->setDefault(true);
    cancelButton_ = new QPushButton(QStringLiteral("取消"), this);
    cancelButton_->setObjectName(QStringLiteral("ButtonCancel"));
    connect(okButton_, &QPushButton::clicked, this, [this] {
        // Copied before accept(), which runs the check in done(), so a refused OK has already
        // changed the bindings.
        copyPendingCodes();
        accept();
    });
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void KeyBindingDialog::copyPendingCodes()
{
    for (int i = 0; i < 5; ++i)
        bindings_.*Rows[i].binding = pending_[i];
}

bool KeyBindingDialog::showsInvalidKey() const
{
    // The shown text is compared, not the pending codes, because those never record an invalid
    // key.
    const QString invalid = QString::fromUtf8(InvalidKeyName);
    for (const KeyCaptureField* field : fields_)
        if (field->text() == invalid)
            return true;
    return false;
}

void KeyBindingDialog::done(int result)
{
    // accept() and reject() both end up here, so Cancel is held back as well until each field
    // shows a bindable key.
    if (showsInvalidKey()) {
        platform::messageBox(this, QStringLiteral("提示"), QStringLiteral("您设置了无效键，请重新设置！"),
            platform::MsgIcon::Warning, platform::MsgButtons::Ok);
        return;
    }
    QDialog::done(result);
}

void KeyBindingDialog::keyPressEvent(QKeyEvent* event)
{
    // There is no cancel button: Esc does not close the dialog.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    // Enter ignored by a field arrives here, and QDialog answers it by pressing the default
    // button.
    QDialog::keyPressEvent(event);
}

} // namespace solo
