#pragma once
// The key-help window: the fixed key bindings of both players, eight labels and nothing else.
#include <QDialog>

class KeyHelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit KeyHelpWindow(QWidget* parent = nullptr);
};
