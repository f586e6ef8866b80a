#pragma once
#include <QWidget>

namespace player {

// The program's second window (`TForm2`): empty, created at start with the main window and never
// shown.
class NeverShownWindow : public QWidget {
    Q_OBJECT
public:
    explicit NeverShownWindow(QWidget* parent = nullptr);
};

} // namespace player
