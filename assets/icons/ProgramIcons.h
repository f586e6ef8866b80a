#pragma once
// The three programs' icons, drawn here: each is a short list of flat shapes on a 256-unit
// square, written out as scalable SVG and rendered to PNG from the same list, so the two agree.
#include <QColor>
#include <QImage>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <vector>

namespace icons {

struct Shape {
    enum class Kind { Rect, Ellipse, Polygon };
    Kind kind = Kind::Rect;
    QRectF box; // Rect and Ellipse
    double cornerRadius = 0; // Rect
    QPolygonF points; // Polygon
    QColor fill;
};

struct Drawing {
    QString name; // the icon name: the program's name
    std::vector<Shape> shapes; // painted in order
};

inline constexpr int kCanvas = 256;
// The PNG sizes of the hicolor theme we fill. Each size also has a picture for screens of ratio 2,
// drawn at twice the pixels, in the theme's "<n>x<n>@2" folder.
inline constexpr int kPixelSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
inline constexpr int kScales[] = {1, 2};

// The theme's file of an icon at a size and scale: "hicolor/48x48@2/apps/<name>.png".
QString pngPath(const QString& name, int size, int scale);

Drawing tunedeckIcon();
Drawing bricksoloIcon();
Drawing brickduelIcon();
std::vector<Drawing> programIcons();

QByteArray svgText(const Drawing& drawing);
QImage render(const Drawing& drawing, int pixels);

} // namespace icons
