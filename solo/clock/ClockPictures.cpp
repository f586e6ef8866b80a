/*
 * Draws the clock's digits and colon as vector shapes in a fixed 20 x 30 coordinate space. The two
 * picture functions make an image for the pixel ratio and hand a painter on it to the paint
 * functions, which can equally draw on a caller's painter. A digit is always drawn with all seven
 * segments, and a bit table decides which of them get the lit colour.
 */
#include "solo/clock/ClockPictures.h"

#include "platform/gdi/RatioPicture.h"

#include <QPainter>
#include <QPainterPath>
#include <array>

namespace solo {

namespace {

const QColor Ground(18, 20, 18);
const QColor Lit(70, 235, 100);
const QColor Unlit(28, 38, 30);

// The segments' bits: top, upper right, lower right, bottom, lower left, upper left, middle.
enum Segment : unsigned {
    Top = 1,
    UpperRight = 2,
    LowerRight = 4,
    Bottom = 8,
    LowerLeft = 16,
    UpperLeft = 32,
    Middle = 64
};

// Indexed by the digit itself, so the order of the rows matters. Digit 1 is 2 | 4 = 6, the two
// right-hand segments.
constexpr std::array<unsigned, 10> SegmentsOf = {
    Top | UpperRight | LowerRight | Bottom | LowerLeft | UpperLeft, // 0
    UpperRight | LowerRight, // 1
    Top | UpperRight | Middle | LowerLeft | Bottom, // 2
    Top | UpperRight | Middle | LowerRight | Bottom, // 3
    UpperLeft | Middle | UpperRight | LowerRight, // 4
    Top | UpperLeft | Middle | LowerRight | Bottom, // 5
    Top | UpperLeft | Middle | LowerLeft | LowerRight | Bottom, // 6
    Top | UpperRight | LowerRight, // 7
    Top | UpperRight | LowerRight | Bottom | LowerLeft | UpperLeft | Middle, // 8
    Top | UpperRight | LowerRight | Bottom | UpperLeft | Middle, // 9
};

// The digit's frame inside the picture, and the half width of a segment.
constexpr double Left = 4, Right = 16, High = 3, Low = 27, Half = 1.6;
// The middle segment's line, 15, where the upper and lower vertical segments also meet.
constexpr double Centre = (High + Low) / 2;

// A flat hexagon with pointed ends, centred on y. It runs from x 4.8 to 15.2; the 0.8 held back at
// each end keeps a gap to the vertical segments at the corners.
QPainterPath horizontal(double y)
{
    QPainterPath path;
    path.moveTo(Left + 0.8, y);
    path.lineTo(Left + 0.8 + Half, y - Half);
    path.lineTo(Right - 0.8 - Half, y - Half);
    path.lineTo(Right - 0.8, y);
    path.lineTo(Right - 0.8 - Half, y + Half);
    path.lineTo(Left + 0.8 + Half, y + Half);
    path.closeSubpath();
    return path;
}

// The same hexagon upright. The upper segments span 3.8 to 14.2 and the lower ones 15.8 to 26.2,
// leaving a gap at the middle.
QPainterPath vertical(double x, double top, double bottom)
{
    QPainterPath path;
    path.moveTo(x, top + 0.8);
    path.lineTo(x + Half, top + 0.8 + Half);
    path.lineTo(x + Half, bottom - 0.8 - Half);
    path.lineTo(x, bottom - 0.8);
    path.lineTo(x - Half, bottom - 0.8 - Half);
    path.lineTo(x - Half, top + 0.8 + Half);
    path.closeSubpath();
    return path;
}

QImage blankPicture(qreal ratio)
{
    return platform::imageForRatio(QSize(ClockPictureWidth, ClockPictureHeight), ratio, QImage::Format_RGB32);
}

} // namespace

QImage clockDigitPicture(int digit, qreal ratio)
{
    QImage picture = blankPicture(ratio);
    QPainter painter(&picture);
    paintClockDigit(painter, digit);
    return picture;
}

QImage clockColonPicture(qreal ratio)
{
    QImage picture = blankPicture(ratio);
    QPainter painter(&picture);
    paintClockColon(painter);
    return picture;
}

void paintClockDigit(QPainter& painter, int digit)
{
    const std::array<std::pair<Segment, QPainterPath>, 7> segments = {{
        {Top, horizontal(High)},
        {UpperRight, vertical(Right, High, Centre)},
        {LowerRight, vertical(Right, Centre, Low)},
        {Bottom, horizontal(Low)},
        {LowerLeft, vertical(Left, Centre, Low)},
        {UpperLeft, vertical(Left, High, Centre)},
        {Middle, horizontal(Centre)},
    }};
    // Covers whatever the target held in this area, so a digit can be painted over an earlier one.
    // The hint and pen set next stay on the caller's painter.
    painter.fillRect(QRect(0, 0, ClockPictureWidth, ClockPictureHeight), Ground);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // at() throws std::out_of_range for a digit outside 0..9; a negative one becomes a huge index
    // and throws as well.
    const unsigned lit = SegmentsOf.at(std::size_t(digit));
    for (const auto& [segment, path] : segments)
        painter.fillPath(path, (lit & segment) ? Lit : Unlit);
}

void paintClockColon(QPainter& painter)
{
    painter.fillRect(QRect(0, 0, ClockPictureWidth, ClockPictureHeight), Ground);
    painter.setRenderHint(QPainter::Antialiasing);
    // Without this the ellipses would get an outline in the painter's current pen.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Lit);
    // The dots lie on the picture's vertical middle, five units above and below its centre at y
    // 15.
    painter.drawEllipse(QPointF(10, 10), 2, 2);
    painter.drawEllipse(QPointF(10, 20), 2, 2);
}

} // namespace solo
