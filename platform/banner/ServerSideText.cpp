/*
 * Finds out whether a widget's top-level window is on an X display that takes Format_RGB32 pixels
 * unchanged, and if so keeps the text there as a pixmap. `forWidget` does the checks and hands out
 * the object, `setText` uploads the picture, and `draw` then needs only fills and a copy. The
 * drawing itself is in the free `drawTextFrame`, which takes connection, context and text as
 * arguments, so that it can also run on another connection. Before a successful `setText`, `draw`
 * just fills its area with the background.
 */
#include "platform/banner/ServerSideText.h"

#include <QGuiApplication>
#include <QSysInfo>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <cstdlib>

namespace platform {

namespace {

// Owns a reply that xcb allocated with malloc, which the caller has to release with free. A null
// reply, xcb's sign of failure, tests false and is harmless to free.
template<typename Reply> struct Freed {
    Reply* reply;
    ~Freed() { std::free(reply); }
    Reply* operator->() const { return reply; }
    explicit operator bool() const { return reply != nullptr; }
};

// Whether pixels of `depth` are stored as QImage::Format_RGB32 stores them: 32 bits each, rows
// padded to 32 bits, in this host's byte order, with red, green and blue in the usual bytes.
bool storedAsRgb32(const xcb_setup_t* setup, const xcb_screen_t* screen, quint8 depth, xcb_visualid_t visual)
{
    const bool hostLittleEndian = QSysInfo::ByteOrder == QSysInfo::LittleEndian;
    if ((setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST) != hostLittleEndian)
        return false;
    bool format = false;
    // Depth and storage size are separate in X: pixels of depth 24 may take 32 bits each, so the
    // size has to be looked up in the server's formats.
    for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it)) {
        if (it.data->depth == depth)
            format = it.data->bits_per_pixel == 32 && it.data->scanline_pad == 32;
    }
    if (!format)
        return false;
    for (auto d = xcb_screen_allowed_depths_iterator(screen); d.rem; xcb_depth_next(&d)) {
        if (d.data->depth != depth)
            continue;
        for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v)) {
            if (v.data->visual_id == visual)
                return v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR && v.data->red_mask == 0xFF0000
                    && v.data->green_mask == 0xFF00 && v.data->blue_mask == 0xFF;
        }
    }
    return false;
}

} // namespace

xcb_connection_t* applicationX11Connection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

std::unique_ptr<ServerSideText> ServerSideText::forWidget(const QWidget& widget)
{
    const QWidget* top = widget.window();
    // Without this check `internalWinId` could give 0 for a window not created yet. Asking for
    // `winId` instead would create one as a side effect.
    if (!top || !top->testAttribute(Qt::WA_WState_Created))
        return nullptr;
    xcb_connection_t* connection = applicationX11Connection();
    if (!connection)
        return nullptr;
    const auto window = xcb_window_t(top->internalWinId());
    const Freed<xcb_get_window_attributes_reply_t> attributes {
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr)};
    const Freed<xcb_get_geometry_reply_t> geometry {
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr)};
    if (!attributes || !geometry)
        return nullptr;
    const xcb_setup_t* setup = xcb_get_setup(connection);
    for (auto s = xcb_setup_roots_iterator(setup); s.rem; xcb_screen_next(&s)) {
        if (s.data->root != geometry->root)
            continue;
        // The window's own depth and visual count here, not the screen's defaults, as a window may
        // use others.
        if (!storedAsRgb32(setup, s.data, geometry->depth, attributes->visual))
            return nullptr;
        return std::unique_ptr<ServerSideText>(
            new ServerSideText(connection, window, geometry->root, geometry->depth));
    }
    return nullptr;
}

ServerSideText::ServerSideText(
    xcb_connection_t* connection, xcb_window_t window, xcb_drawable_t root, quint8 depth)
    : connection_(connection)
    , window_(window)
    , root_(root)
    , depth_(depth)
{
    // Copies come from a pixmap, never from the window, so nothing is ever exposed by one.
    gc_ = xcb_generate_id(connection_);
    const quint32 exposures = 0;
    // A context serves drawables of the same root and depth as the one it was made for, so this
    // one works for the window and for the pixmap in `setText`.
    xcb_create_gc(connection_, gc_, window_, XCB_GC_GRAPHICS_EXPOSURES, &exposures);
}

ServerSideText::~ServerSideText()
{
    // The connection closes with the application; a banner destroyed after it has nothing to free.
    if (!qGuiApp)
        return;
    freeText();
    xcb_free_gc(connection_, gc_);
    // Requests wait in xcb's buffer, and no later call of this object would send them.
    xcb_flush(connection_);
}

void ServerSideText::freeText()
{
    if (text_)
        xcb_free_pixmap(connection_, text_);
    text_ = 0;
    textSize_ = {};
}

bool ServerSideText::setText(const QImage& text, QRgb background)
{
    // Done before the checks, so a refused picture leaves no text rather than the previous one.
    freeText();
    // The window's depth may hold alpha; the text and the background are opaque.
    background_ = 0xFF000000u | background;
    const QImage pixels = text.convertToFormat(QImage::Format_RGB32);
    constexpr int reach = 32767;
    // Positions are sent as signed 16-bit numbers, so a larger picture would wrap around in the
    // casts below.
    if (pixels.isNull() || pixels.width() > reach || pixels.height() > reach)
        return false;
    text_ = xcb_generate_id(connection_);
    textSize_ = pixels.size();
    // The pixmap has the window's depth because X copies areas only between drawables of equal
    // depth.
    xcb_create_pixmap(connection_, depth_, text_, root_, quint16(pixels.width()), quint16(pixels.height()));
    // In bands of rows that fit in one request.
    const quint32 maxBytes = xcb_get_maximum_request_length(connection_) * 4u - 64u;
    const int rowBytes = int(pixels.bytesPerLine());
    // With 262076 bytes allowed and a picture 1000 pixels wide, a row takes 4000 bytes and a band
    // 65 rows; 150 rows go up in bands of 65, 65 and 20.
    const int rowsPerBand = std::max(1, int(maxBytes / quint32(rowBytes)));
    for (int y = 0; y < pixels.height(); y += rowsPerBand) {
        const int rows = std::min(rowsPerBand, pixels.height() - y);
        xcb_put_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, text_, gc_, quint16(pixels.width()),
            quint16(rows), 0, qint16(y), 0, depth_, quint32(rows * rowBytes), pixels.constScanLine(y));
    }
    // A round trip: the server holds the text before another connection (FrameThread's) copies it.
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    return true;
}

void ServerSideText::draw(const QRect& area, int left)
{
    drawTextFrame(connection_, window_, gc_, text(), area, left);
}

void drawTextFrame(xcb_connection_t* connection, xcb_window_t window, xcb_gcontext_t gc,
    const TextOnServer& text, const QRect& area, int left)
{
    const auto fill = [&](const QRect& rect) {
        if (rect.isEmpty())
            return;
        const xcb_rectangle_t r {
            qint16(rect.x()), qint16(rect.y()), quint16(rect.width()), quint16(rect.height())};
        xcb_poly_fill_rectangle(connection, window, gc, 1, &r);
    };
    // For an area 120 wide at x 10, a 30 pixel text with `left` 100 covers x 110 to 129, its last
    // 10 columns cut off. With `left` -5 it covers 10 to 34.
    const QRect textRect = QRect(QPoint(area.x() + left, area.y()), text.size).intersected(area);
    xcb_change_gc(connection, gc, XCB_GC_FOREGROUND, &text.background);
    if (textRect.isEmpty() || !text.pixmap) {
        fill(area);
    } else {
        fill(QRect(area.x(), area.y(), textRect.x() - area.x(), area.height()));
        // `right()` is the last column inside the rectangle, hence the + 1 for the start and none
        // in the width. A text that reaches the area's edge gives width 0, which `fill` skips.
        fill(QRect(textRect.right() + 1, area.y(), area.right() - textRect.right(), area.height()));
        fill(QRect(textRect.x(), textRect.bottom() + 1, textRect.width(), area.bottom() - textRect.bottom()));
        // The source position skips what was cut off on the left: with `left` -5 and both
        // rectangles at x 10, the copy starts at the text's column 5.
        xcb_copy_area(connection, text.pixmap, window, gc, qint16(textRect.x() - area.x() - left),
            qint16(textRect.y() - area.y()), qint16(textRect.x()), qint16(textRect.y()),
            quint16(textRect.width()), quint16(textRect.height()));
    }
    // Sends the whole frame without waiting for an answer.
    xcb_flush(connection);
}

} // namespace platform
