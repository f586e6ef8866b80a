#pragma once

namespace platform {

// Call before the application object is made. On X11 small repaints (a game's frames, a
// scrolling banner's strip) go to the display inside the drawing requests rather than through
// shared memory: with shared memory every repaint of an area shown the frame before first waits
// for the display server to finish reading it (a round trip through the server and Qt's event
// thread), which costs more than sending the few kilobytes a frame changes. An explicit
// QT_XCB_NO_MITSHM is left alone.
void sendImagesInRequests();

} // namespace platform
