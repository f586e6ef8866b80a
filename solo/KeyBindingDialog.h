#pragma once
// The key-binding dialog ("TSelectKeyForm"): five read-only fields that take the next key
// pressed in them. OK writes the pending codes into the bindings before its close check, and
// no way of closing gets past the check while a field shows an unbindable key.
#include "solo/SoloSettings.h"

#include <QDialog>
#include <QLineEdit>
#include <cstdint>
#include <functional>

class QPushButton;

namespace solo {

// A field that shows the name of the last key pressed in it. Tab and Enter pass to the dialog.
class KeyCaptureField : public QLineEdit {
    Q_OBJECT
public:
    explicit KeyCaptureField(QWidget* parent);
    // Shows the key's name with the caret after it; false (and "无效键") when it cannot be bound.
    bool showKeyName(int code);

    // A key pressed in the field that may be bound.
    std::function<void(int code)> onBindableKey;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
};

class KeyBindingDialog : public QDialog {
    Q_OBJECT
public:
    // `bindings` is changed by OK, and stays changed even when the close check then refuses.
    KeyBindingDialog(KeyBindings& bindings, QWidget* parent);

    // Closing by any way runs the close check first.
    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void copyPendingCodes();
    bool showsInvalidKey() const;

    KeyBindings& bindings_;
    // 16 bits each, as key-down codes are.
    std::uint16_t pending_[5] {};
    KeyCaptureField* fields_[5] {};
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

} // namespace solo
