/*
 * Restores a window by clearing only its minimised bit, so maximised stays maximised.
 */
#include "player/BringToFront.h"

#include <QWidget>

namespace player {

void bringToFront(QWidget& window)
{
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace player
