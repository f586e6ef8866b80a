// The clock window and hiding to the tray.
#include "solo/SoloWindow.h"

namespace solo {

void SoloWindow::toggleClock() { }

void SoloWindow::hideToTray() { }

} // namespace solo
