#pragma once
// Work that must not delay the window's appearance (connecting to the session bus) waits until
// the window has been painted once.
#include <functional>

class QWidget;

namespace player::mpris {

// Runs `work` once, from the event loop, after `window` or one of its children was first painted.
// Nothing runs when the window goes away first.
void runAfterFirstPaint(QWidget* window, std::function<void()> work);

} // namespace player::mpris
