/*
 * Builds each icon as a list of flat shapes on one 256-unit square and turns such a list into SVG
 * text or into pixels. Small builders fill in a Shape, and the icon functions put them together
 * back to front, since both outputs paint in list order. svgText and render each walk the list and
 * switch on the shape's kind, so a new kind, or a new meaning for a field, has to be handled in
 * both or the two outputs drift apart.
 */
#include "assets/icons/ProgramIcons.h"

#include <QPainter>

namespace icons {

namespace {

Shape rect(double x, double y, double w, double h, double radius, QColor fill)
{
    Shape s;
    s.kind = Shape::Kind::Rect;
    s.box = QRectF(x, y, w, h);
    s.cornerRadius = radius;
    s.fill = fill;
    return s;
}

Shape ellipse(double x, double y, double w, double h, QColor fill)
{
    Shape s;
    s.kind = Shape::Kind::Ellipse;
    s.box = QRectF(x, y, w, h);
    s.fill = fill;
    return s;
}

Shape polygon(QPolygonF points, QColor fill)
{
    Shape s;
    s.kind = Shape::Kind::Polygon;
    s.points = std::move(points);
    s.fill = fill;
    return s;
}

// Every icon sits on the same rounded tile, so the three read as one family.
Shape tile(QColor fill)
{
    // 12 + 232 = 244, which leaves a margin of 12 units on each side. At 16 pixels one pixel spans
    // 16 units, more than that margin, so it is the rounding of 44 that keeps the corner pixel
    // empty.
    return rect(12, 12, 232, 232, 44, fill);
}

// One block of a board: a cell of `size` units at column/row of a grid with the given pitch.
struct Grid {
    double left;
    double bottom; // the top of the lowest row
    double pitch;
    double size;
    Shape cell(int column, int row, QColor fill) const
    {
        // Rows count upwards while y grows downwards, hence the minus. With left 32, bottom 180,
        // pitch 48 and size 44, column 1 of row 3 lands at x = 80, y = 36 with a corner radius of
        // 8.8; the gap between neighbours is pitch - size = 4.
        return rect(left + column * pitch, bottom - row * pitch, size, size, size / 5, fill);
    }
};

QString number(double v)
{
    // Format 'g' drops trailing zeros, so 44.0 is written "44" and 8.8 stays "8.8".
    // QString::number ignores the user's locale, which keeps the decimal sign a point, as SVG
    // needs.
    return QString::number(v, 'g', 6);
}

} // namespace

Drawing tunedeckIcon()
{
    // The playlist's colours, lime on black: two beamed notes.
    const QColor lime(0x40, 0xF0, 0x40);
    // The positions depend on each other: each stem ends flush with its note head (48 + 76 = 106 +
    // 18 = 124 and 140 + 76 = 198 + 18 = 216), and the beam runs from 106 to 216, the outer edges
    // of the two stems. Move one and the others must follow.
    return {QStringLiteral("tunedeck"),
        {tile(QColor(0x15, 0x19, 0x1E)), ellipse(48, 154, 76, 56, lime), ellipse(140, 132, 76, 56, lime),
            rect(106, 70, 18, 112, 0, lime), rect(198, 60, 18, 100, 0, lime),
            polygon(QPolygonF({{106, 70}, {216, 48}, {216, 86}, {106, 108}}), lime)}};
}

Drawing bricksoloIcon()
{
    // One well: a T piece coming down onto an uneven stack.
    const Grid well {32, 180, 48, 44};
    const QColor red(0xE8, 0x50, 0x3C), yellow(0xF5, 0xC4, 0x30), cyan(0x3C, 0xC8, 0xE8),
        purple(0xA8, 0x64, 0xE0);
    // The piece is row 3, columns 1 to 3, with its stem in row 2 at column 2; that column of the
    // stack is empty below it. Column 3 ends at 32 + 3 * 48 + 44 = 220, inside the tile's edge at
    // 244.
    return {QStringLiteral("bricksolo"),
        {tile(QColor(0x1E, 0x2A, 0x4A)), well.cell(0, 0, red), well.cell(1, 0, red), well.cell(3, 0, yellow),
            well.cell(0, 1, cyan), well.cell(3, 1, yellow), well.cell(1, 3, purple), well.cell(2, 3, purple),
            well.cell(3, 3, purple), well.cell(2, 2, purple)}};
}

Drawing brickduelIcon()
{
    // Two boards side by side; the right one has taken a garbage row.
    const QColor board(0x3A, 0x2D, 0x52), blue(0x3C, 0x8C, 0xE8), cyan(0x3C, 0xC8, 0xE8),
        orange(0xF0, 0x8C, 0x3C), red(0xE8, 0x50, 0x3C), garbage(0x8A, 0x8A, 0x9A);
    const Grid left {36, 190, 30, 26};
    // Shifted by 104 units from the left grid, just as the right board is from the left one (132 -
    // 28). Three columns fit a board: column 2 ends at 36 + 60 + 26 = 122, and the left board ends
    // at 124.
    const Grid right {140, 190, 30, 26};
    // The boards come after the tile and before their cells, or they would cover them. The garbage
    // row leaves its hole at column 1.
    return {QStringLiteral("brickduel"),
        {tile(QColor(0x2B, 0x1F, 0x3A)), rect(28, 28, 96, 196, 14, board), rect(132, 28, 96, 196, 14, board),
            left.cell(0, 0, blue), left.cell(1, 0, blue), left.cell(0, 1, cyan), left.cell(1, 4, cyan),
            left.cell(2, 4, cyan), left.cell(2, 3, cyan), right.cell(0, 0, garbage),
            right.cell(2, 0, garbage), right.cell(1, 1, red), right.cell(2, 1, red), right.cell(0, 4, orange),
            right.cell(1, 4, orange), right.cell(0, 3, orange)}};
}

std::vector<Drawing> programIcons()
{
    return {tunedeckIcon(), bricksoloIcon(), brickduelIcon()};
}

QString pngPath(const QString& name, int size, int scale)
{
    // The folder carries the nominal size, not the pixel count: size 48 at scale 2 goes to
    // "48x48@2" although the picture is 96 pixels wide. Scale 1 has no suffix.
    const QString folder
        = scale == 1 ? QStringLiteral("%1x%1").arg(size) : QStringLiteral("%1x%1@%2").arg(size).arg(scale);
    return QStringLiteral("hicolor/%1/apps/%2.png").arg(folder, name);
}

QByteArray svgText(const Drawing& drawing)
{
    QString svg = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" "
                                 "viewBox=\"0 0 %1 %1\">\n")
                      .arg(kCanvas);
    for (const Shape& s : drawing.shapes) {
        // HexRgb leaves out the alpha channel, while render paints with the whole colour, so fills
        // have to be opaque for both outputs to match.
        const QString fill = s.fill.name(QColor::HexRgb);
        switch (s.kind) {
        case Shape::Kind::Rect:
            svg += QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\"")
                       .arg(number(s.box.x()), number(s.box.y()), number(s.box.width()),
                           number(s.box.height()));
            // Without an ry attribute SVG uses rx for both directions, which matches the equal
            // radii given to drawRoundedRect.
            if (s.cornerRadius > 0)
                svg += QStringLiteral(" rx=\"%1\"").arg(number(s.cornerRadius));
            svg += QStringLiteral(" fill=\"%1\"/>\n").arg(fill);
            break;
        case Shape::Kind::Ellipse:
            // SVG wants a centre and half axes instead of a box: the box 48, 154, 76, 56 becomes
            // cx 86, cy 182, rx 38, ry 28.
            svg += QStringLiteral("  <ellipse cx=\"%1\" cy=\"%2\" rx=\"%3\" ry=\"%4\" fill=\"%5\"/>\n")
                       .arg(number(s.box.center().x()), number(s.box.center().y()), number(s.box.width() / 2),
                           number(s.box.height() / 2), fill);
            break;
        case Shape::Kind::Polygon: {
            QStringList points;
            for (const QPointF& p : s.points)
                points << number(p.x()) + QLatin1Char(',') + number(p.y());
            svg += QStringLiteral("  <polygon points=\"%1\" fill=\"%2\"/>\n")
                       .arg(points.join(QLatin1Char(' ')), fill);
            break;
        }
        }
    }
    svg += QStringLiteral("</svg>\n");
    return svg.toUtf8();
}

QImage render(const Drawing& drawing, int pixels)
{
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so what lies outside the tile would be garbage
    // without this.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Lets the shapes keep their canvas units at every size; for 96 pixels the factor is 96 / 256
    // = 0.375.
    p.scale(double(pixels) / kCanvas, double(pixels) / kCanvas);
    // The default pen would add an outline that the SVG does not have.
    p.setPen(Qt::NoPen);
    for (const Shape& s : drawing.shapes) {
        p.setBrush(s.fill);
        switch (s.kind) {
        case Shape::Kind::Rect:
            if (s.cornerRadius > 0)
                p.drawRoundedRect(s.box, s.cornerRadius, s.cornerRadius);
            else
                p.drawRect(s.box);
            break;
        case Shape::Kind::Ellipse:
            p.drawEllipse(s.box);
            break;
        case Shape::Kind::Polygon:
            p.drawPolygon(s.points);
            break;
        }
    }
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace icons
