/*
 * Gives a bare widget its object name, title and starting size.
 */
#include "player/NeverShownWindow.h"

namespace player {

NeverShownWindow::NeverShownWindow(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Form2"));
    resize(696, 480);
}

} // namespace player
