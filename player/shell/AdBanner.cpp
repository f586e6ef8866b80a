/*
 * Paints a framed panel with one tip at a time and moves through the tips on a timer. The timer
 * runs only while the banner is open, its rotation value is non-zero and the widget is visible;
 * whatever changes one of these calls updateRotation. A change of tip or of the open state also
 * refreshes the accessible description and asks for a repaint, so screen reader and screen agree.
 */
#include "player/shell/AdBanner.h"

#include "platform/core/AccessibleControl.h"

#include <QPainter>
#include <QTimerEvent>

namespace player {

AdBanner::AdBanner(QWidget* parent)
    : QWidget(parent)
    , tips_({
          QStringLiteral("小提示：双击列表中的歌曲即可播放。"),
          QStringLiteral("小提示：Ctrl+O 载入文件，也可以把文件拖到窗口上。"),
          QStringLiteral("小提示：右键菜单中的“循环播放”会反复播放勾选的歌曲。"),
          QStringLiteral("小提示：点击位置条可以跳到歌曲的任意位置。"),
          QStringLiteral("小提示：“隐藏”把窗口折叠起来，再按一次展开。"),
          QStringLiteral("小提示：“最小化”后，点击通知区域的图标即可找回窗口。"),
          QStringLiteral("小提示：“文件”→“更改皮肤”可以换一套外观。"),
          QStringLiteral("小提示：“休闲游戏”里有单人和双人的方块游戏。"),
      })
{
    setObjectName(QStringLiteral("AdBanner"));
    setProperty("skinRole", QStringLiteral("adbanner"));
    setGeometry(8, 472, 471, 63);
    // Qt then skips clearing the background, so paintEvent must fill the whole rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A text to a screen reader: the tip shown is its description.
    platform::describeAccessibly(this, {QAccessible::StaticText, QStringLiteral("小提示")});
}

void AdBanner::describeTip()
{
    setAccessibleDescription(open_ ? tips_.value(current_) : QString());
}

void AdBanner::openBanner()
{
    open_ = true;
    current_ = 0;
    updateRotation();
    describeTip();
    update();
}

void AdBanner::closeBanner()
{
    open_ = false;
    updateRotation();
    describeTip();
    update();
}

void AdBanner::setRotationProperty(qint16 value)
{
    rotation_ = value;
    updateRotation();
}

// Wraps round: with eight tips, index 7 is followed by 0.
void AdBanner::showNextTip()
{
    current_ = (current_ + 1) % int(tips_.size());
    describeTip();
    update();
}

// Starting a timer that already runs begins its interval anew, so the current tip gets a full 6000
// ms after each call.
void AdBanner::updateRotation()
{
    // Tips turn only while someone can see them.
    if (open_ && rotation_ != 0 && isVisible())
        timer_.start(kTipMilliseconds, this);
    else
        timer_.stop();
}

void AdBanner::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == timer_.timerId())
        showNextTip();
    else
        QWidget::timerEvent(event);
}

// Qt has already updated isVisible when show and hide events arrive, so updateRotation sees the
// new state.
void AdBanner::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    updateRotation();
}

void AdBanner::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    updateRotation();
}

void AdBanner::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPalette& pal = palette();
    p.fillRect(rect(), pal.color(QPalette::Window));
    p.setPen(pal.color(QPalette::Dark));
    // A one-pixel outline falls just outside the right and bottom edges of its rectangle, hence
    // one less each way.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    if (!open_)
        return;
    // A small note glyph in the accent colour, then the tip.
    p.setRenderHint(QPainter::Antialiasing);
    const QColor accent = pal.color(QPalette::Link);
    p.setPen(Qt::NoPen);
    p.setBrush(accent);
    p.drawEllipse(QRectF(14, 34, 11, 8));
    p.drawRect(QRectF(23, 17, 2.5, 21));
    p.drawRect(QRectF(23, 17, 10, 3.5));
    p.setPen(pal.color(QPalette::WindowText));
    QFont f = font();
    f.setPixelSize(14);
    p.setFont(f);
    // The left margin of 48 clears the glyph, which ends at x = 33.
    p.drawText(rect().adjusted(48, 0, -10, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap,
        tips_.value(current_));
}

QWidget* createAgentPlaceholder(QWidget* parent)
{
    auto* agent = new QWidget(parent);
    agent->setObjectName(QStringLiteral("Agent1"));
    agent->setGeometry(80, 96, 32, 32);
    agent->setAttribute(Qt::WA_TransparentForMouseEvents);
    return agent;
}

} // namespace player
