#pragma once
#include <QWidget>

namespace player {

// The second window: created at start with the main window, never shown.
class TForm2 : public QWidget {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);
};

} // namespace player
