#pragma once
// The name dialog ("TGetNameForm") for a score that entered the high-score table: OK with an
// empty name keeps the dialog open with the focus in the field; Cancel and Esc give up.
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace solo {

class PlayerNameDialog : public QDialog {
    Q_OBJECT
public:
    explicit PlayerNameDialog(QWidget* parent);

    QString name() const;
    // Closing by any way but Cancel runs the check first.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLineEdit* nameEdit_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    bool cancelPressed_ = false;
};

} // namespace solo
