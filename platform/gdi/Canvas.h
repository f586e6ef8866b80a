#pragma once
// GDI-style drawing on any paint device: the rules the games' pictures are specified in.
// - Rectangle(x1, y1, x2, y2) fills with the brush and outlines with a 1-pixel pen,
//   covering x1..x2-1 by y1..y2-1;
// - FillRect covers the same pixels with the brush only;
// - LineTo draws from the pen position and does not colour its end point.
#include "platform/gdi/Color.h"

#include <QPainter>
#include <optional>

class QImage;
class QPaintDevice;

namespace platform {

class Canvas {
public:
    explicit Canvas(QPaintDevice* device);
    explicit Canvas(QPainter& painter); // draws through a painter someone else owns

    TColor brushColor() const { return brush_; }
    void setBrushColor(TColor c) { brush_ = c; }
    TColor penColor() const { return pen_; }
    void setPenColor(TColor c) { pen_ = c; }

    void Rectangle(int x1, int y1, int x2, int y2);
    void FillRect(int x1, int y1, int x2, int y2);
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void SetPixel(int x, int y, TColor c);
    // Stretches the picture into x1..x2-1 by y1..y2-1.
    void StretchDraw(int x1, int y1, int x2, int y2, const QImage& picture);
    void Draw(int x, int y, const QImage& picture);

    QPainter& painter() { return *painter_; }

private:
    std::optional<QPainter> own_; // only when the canvas opened the device itself
    QPainter* painter_;
    TColor brush_ = colors::White;
    TColor pen_ = colors::Black;
    int penX_ = 0, penY_ = 0;
};

} // namespace platform
