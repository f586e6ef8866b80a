#pragma once
class QWidget;

namespace player {

// Shows the window again if it was minimised or hidden, raises it and asks for the focus.
void bringToFront(QWidget& window);

} // namespace player
