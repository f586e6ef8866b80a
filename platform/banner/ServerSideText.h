#pragma once
// A banner's text kept on the X display server, so that a frame is drawn there: one copy from the
// text into the window and the background beside it. No pixels cross the connection, no repaint
// runs in the program and no reply is waited for, which makes a frame a few requests in one
// write. Only for windows on an X11 display whose pixels are 32-bit true colour in this host's
// byte order (every usual X server); elsewhere `forWidget` gives nothing and the widget repaints.
#include <QImage>
#include <QRect>
#include <memory>
#include <xcb/xcb.h>

class QWidget;

namespace platform {

// The application's connection to its X display, or nullptr off X.
xcb_connection_t* applicationX11Connection();

// A text picture on the server and the colour around it.
struct TextOnServer {
    xcb_pixmap_t pixmap = 0;
    QSize size;
    quint32 background = 0;
};

// Draws the rectangle `area` of `window` (device pixels) with the text's left edge `left` device
// pixels from the area's, the rest in the background, on any connection to the text's server.
void drawTextFrame(xcb_connection_t* connection, xcb_window_t window, xcb_gcontext_t gc,
    const TextOnServer& text, const QRect& area, int left);

class ServerSideText {
public:
    // For the X window that shows `widget` (its top-level's), or nullptr.
    static std::unique_ptr<ServerSideText> forWidget(const QWidget& widget);
    ~ServerSideText();
    ServerSideText(const ServerSideText&) = delete;
    ServerSideText& operator=(const ServerSideText&) = delete;

    xcb_window_t window() const { return window_; }
    xcb_connection_t* connection() const { return connection_; }
    TextOnServer text() const { return {text_, textSize_, background_}; }

    // The text as drawn (device pixels) and the colour around it; false for a text wider or
    // taller than X's coordinates reach, which the server cannot hold.
    bool setText(const QImage& text, QRgb background);
    // Draws the rectangle `area` of the window (device pixels) with the text's left edge `left`
    // device pixels from the area's; the areas the text does not cover get the background.
    void draw(const QRect& area, int left);

private:
    ServerSideText(xcb_connection_t* connection, xcb_window_t window, xcb_drawable_t root, quint8 depth);
    void freeText();

    xcb_connection_t* connection_;
    xcb_window_t window_;
    xcb_drawable_t root_;
    quint8 depth_;
    xcb_gcontext_t gc_ = 0;
    xcb_pixmap_t text_ = 0;
    QSize textSize_;
    quint32 background_ = 0;
};

} // namespace platform
