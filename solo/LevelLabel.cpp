/*
 * Draws the level number from a text layout that setLevel prepares and paintEvent reuses, so a
 * colour change costs a repaint but no new layout. setLevel also fits the widget to its figures
 * and asks Qt for the repaint, while setTextColor leaves that to the frame clock.
 */
#include "solo/LevelLabel.h"

#include "platform/core/AccessibleControl.h"
#include "solo/FrameClock.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>

namespace solo {

LevelLabel::LevelLabel(QWidget* parent, FrameClock& frameClock)
    : QWidget(parent)
    , frameClock_(frameClock)
{
    QFont font(QStringLiteral("Comic Sans MS"));
    font.setPixelSize(35);
    font.setBold(true);
    // Without the font itself the font matcher may pick a calligraphic italic; a plain bold
    // sans is closer to the rounded bold figures intended.
    if (!QFontInfo(font).family().startsWith(font.family(), Qt::CaseInsensitive)) {
        font.setFamily(QStringLiteral("DejaVu Sans"));
        font.setStyleHint(QFont::SansSerif);
    }
    setFont(font);
    // Qt no longer erases behind the widget, so paintEvent has to fill the whole rectangle before
    // it draws the figures.
    setAttribute(Qt::WA_OpaquePaintEvent);
    layout_.setTextFormat(Qt::PlainText);
    platform::describeAccessibly(this, {QAccessible::StaticText, QStringLiteral("等级")});
}

void LevelLabel::setLevel(int level)
{
    // level_ starts at -1, so a first level of 0 still gets past this test and is laid out.
    if (level == level_)
        return;
    level_ = level;
    text_ = QString::number(level);
    setAccessibleName(QStringLiteral("等级 ") + text_);
    layout_.setText(text_);
    // Prepared with the font paintEvent sets; with another one the text would be laid out again
    // while painting.
    layout_.prepare(QTransform(), font());
    const QFontMetrics metrics(font());
    resize(metrics.horizontalAdvance(text_) + 4, metrics.height());
    update();
}

void LevelLabel::setTextColor(QColor color)
{
    color_ = color;
    frameClock_.showLater(this);
}

void LevelLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), background);
    painter.setPen(color_);
    painter.setFont(font());
    painter.drawStaticText(0, 0, layout_);
}

} // namespace solo
