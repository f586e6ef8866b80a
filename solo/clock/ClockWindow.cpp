#include "solo/clock/ClockWindow.h"

#include "platform/core/AccessibleControl.h"
#include "platform/keys/VirtualKeys.h"
#include "solo/clock/ClockPictures.h"
#include "solo/clock/ClockText.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QTime>
#include <algorithm>

namespace solo {

namespace {

constexpr QPoint ClockPlace(5, 530);
constexpr int ClockWidth = 160;
constexpr int ClockHeight = 30;

QLabel* addPicture(QWidget* parent, const char* name, int x)
{
    auto* picture = new QLabel(parent);
    picture->setObjectName(QLatin1String(name));
    picture->setGeometry(x, 0, ClockPictureWidth, ClockPictureHeight);
    // Presses reach the window, which is dragged by any point.
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    return picture;
}

} // namespace

ClockWindow::ClockWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , timeText([] { return QLocale::system().toString(QTime::currentTime(), QLocale::LongFormat); })
    , plainTimeText([] { return QTime::currentTime().toString(QStringLiteral("H:mm:ss")); })
{
    setObjectName(QStringLiteral("ClockForm"));
    setWindowTitle(QStringLiteral("Clock"));
    // A clock left showing must not keep the program alive once the game window has closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    // One clock to a screen reader, not a row of digit pictures: it reads the time shown.
    platform::AccessibleControl clock;
    clock.role = QAccessible::Window;
    clock.name = QStringLiteral("时钟");
    clock.valueText = [this] { return shownTime(); };
    clock.hidesChildren = true;
    platform::describeAccessibly(this, clock);

    auto* back = new QLabel(this);
    back->setObjectName(QStringLiteral("ImageBack"));
    back->setGeometry(0, 0, ClockWidth, ClockHeight);
    back->setScaledContents(true);
    back->setAttribute(Qt::WA_TransparentForMouseEvents);

    for (int digit = 0; digit < 10; ++digit) {
        // The digits' own pictures, hidden: the slots show copies of them.
        QLabel* picture = addPicture(this, "", 0);
        picture->setObjectName(QStringLiteral("Image%1").arg(digit));
        picture->hide();
        digitLabels_[std::size_t(digit)] = picture;
    }
    const struct {
        const char* name;
        int x;
    } slotPlaces[] = {{"ImageHour1", 0}, {"ImageHour2", 20}, {"ImageMin1", 60}, {"ImageMin2", 80},
        {"ImageSec1", 120}, {"ImageSec2", 140}};
    for (std::size_t i = 0; i < slots_.size(); ++i)
        slots_[i] = addPicture(this, slotPlaces[i].name, slotPlaces[i].x);
    shownDigits_.fill(-1);
    colons_ = {addPicture(this, "Image10", 40), addPicture(this, "Image11", 100)};
    drawPictures();

    timer_.setObjectName(QStringLiteral("TimerClock"));
    timer_.onTimer = [this] { showTime(); };
    setGeometry(QRect(ClockPlace, QSize(ClockWidth, ClockHeight)));
    setFixedSize(ClockWidth, ClockHeight);
}

void ClockWindow::showTime()
{
    ClockSlots digits = clockSlotsFor(timeText());
    if (std::none_of(digits.begin(), digits.end(), [](const auto& digit) { return digit.has_value(); }))
        digits = clockSlotsFor(plainTimeText());
    bool changed = false;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        // Only a digit that changed is shown again: most seconds change one slot.
        if (!digits[i] || *digits[i] == shownDigits_[i])
            continue;
        shownDigits_[i] = *digits[i];
        slots_[i]->setPixmap(digitPictures_[std::size_t(*digits[i])]);
        changed = true;
    }
    if (changed)
        setAccessibleDescription(shownTime());
}

QString ClockWindow::shownTime() const
{
    QString time;
    for (std::size_t i = 0; i < shownDigits_.size(); ++i) {
        if (i == 2 || i == 4)
            time += QLatin1Char(':');
        time += shownDigits_[i] < 0 ? QLatin1Char(' ') : QLatin1Char(char('0' + shownDigits_[i]));
    }
    return time;
}

void ClockWindow::drawPictures()
{
    picturesRatio_ = devicePixelRatioF();
    for (std::size_t digit = 0; digit < digitPictures_.size(); ++digit) {
        digitPictures_[digit] = QPixmap::fromImage(clockDigitPicture(int(digit), picturesRatio_));
        digitLabels_[digit]->setPixmap(digitPictures_[digit]);
    }
    const QPixmap colon = QPixmap::fromImage(clockColonPicture(picturesRatio_));
    for (QLabel* label : colons_)
        label->setPixmap(colon);
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (shownDigits_[i] >= 0)
            slots_[i]->setPixmap(digitPictures_[std::size_t(shownDigits_[i])]);
}

bool ClockWindow::event(QEvent* event)
{
    // Before the window exists it reports the highest ratio of all screens: its own screen is
    // known once it is shown, and a move to another screen is told.
    if ((event->type() == QEvent::Show || event->type() == QEvent::ScreenChangeInternal)
        && devicePixelRatioF() != picturesRatio_)
        drawPictures();
    return QWidget::event(event);
}

void ClockWindow::keyPressEvent(QKeyEvent* event)
{
    const int key = platform::vk::fromKeyEvent(*event);
    if (key == 0 || !onKey) {
        QWidget::keyPressEvent(event);
        return;
    }
    onKey(key);
}

void ClockWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Moved by the window itself: a window manager's move, started from a plain click, can stay
    // on after the button is up and take the arrow keys meant for the game.
    dragging_ = true;
    dragOffset_ = event->globalPosition().toPoint() - pos();
}

void ClockWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (dragging_ && (event->buttons() & Qt::LeftButton))
        move(event->globalPosition().toPoint() - dragOffset_);
}

void ClockWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        dragging_ = false;
}

} // namespace solo
