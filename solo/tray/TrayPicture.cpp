/*
 * Paints a small monitor in 32 x 32 logical units. One paint routine serves both the single image
 * and the icon, so the two show the same drawing. Shapes go from back to front, each covering what
 * lies beneath it.
 */
#include "solo/tray/TrayPicture.h"

#include "platform/gdi/RatioPicture.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace solo {

QImage analyserTrayPicture(qreal ratio)
{
    return platform::paintedAtRatio(QSize(32, 32), ratio, paintAnalyserTray);
}

QIcon analyserTrayIcon()
{
    return platform::iconAtRatios(QSize(32, 32), paintAnalyserTray);
}

void paintAnalyserTray(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);

    // Stand and case.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(110, 116, 124));
    // The stand starts at y 25, and the case, drawn later down to y 26, hides the joint.
    painter.drawRect(QRectF(13, 25, 6, 3));
    painter.drawRoundedRect(QRectF(8, 27.5, 16, 3), 1.2, 1.2);
    painter.setBrush(QColor(196, 200, 206));
    painter.drawRoundedRect(QRectF(1, 3, 30, 23), 2.5, 2.5);
    // Screen with a faint grid.
    const QRectF screen(3.5, 5.5, 25, 18);
    painter.setBrush(QColor(16, 34, 52));
    painter.drawRect(screen);
    painter.setPen(QPen(QColor(40, 72, 96), 0.8));
    // Lines fall at x 8.5, 13.5, 18.5 and 23.5; the strict test leaves out 28.5, the screen's own
    // edge.
    for (double x = screen.left() + 5; x < screen.right(); x += 5)
        painter.drawLine(QPointF(x, screen.top()), QPointF(x, screen.bottom()));
    for (double y = screen.top() + 4.5; y < screen.bottom(); y += 4.5)
        painter.drawLine(QPointF(screen.left(), y), QPointF(screen.right(), y));
    // The trace: a load curve with one spike.
    QPainterPath trace;
    const QPointF points[]
        = {{4, 18}, {8, 17}, {11, 19}, {14, 15}, {16, 8}, {18, 20}, {21, 16}, {24, 17}, {28, 12}};
    trace.moveTo(points[0]);
    for (const QPointF& p : points)
        trace.lineTo(p);
    // Without this the open path would be filled with the screen's colour, over the grid.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(90, 240, 120), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(trace);
    // Power light.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(250, 170, 40));
    // Spans y 23.9 to 25.7, in the strip of case below the screen.
    painter.drawEllipse(QPointF(27.5, 24.8), 0.9, 0.9);
}

} // namespace solo
