// The clock: the digits a time text gives, the window's pictures and places, its own timer, its
// keys and dragging.
#include "platform/keys/VirtualKeys.h"
#include "platform/testing/TestSupport.h"
#include "platform/timer/Timer.h"
#include "solo/clock/ClockPictures.h"
#include "solo/clock/ClockText.h"
#include "solo/clock/ClockWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace solo {
namespace {

using testing_support::waitUntil;

// Follows a time text from its digits to the pictures in the clock window. The table tests call
// clockSlotsFor alone; the window tests replace both time sources with strings, let showTime or
// the window's own timer draw them, and read the result back by comparing each slot with the ten
// digit pictures. A slot without a digit keeps its picture, so the steps inside a test build on
// each other and their order matters. The last tests send key and mouse events straight to the
// window.
struct ClockTextCase {
    const char* text;
    ClockSlots digits;
};

// Marks a slot for which the text gives no digit, as opposed to the digit 0.
constexpr std::nullopt_t Keep = std::nullopt;

class ClockTexts : public ::testing::TestWithParam<ClockTextCase> { };

TEST_P(ClockTexts, SlotsRead)
{
    EXPECT_EQ(clockSlotsFor(QString::fromUtf8(GetParam().text)), GetParam().digits);
}

// A one-digit hour gets a leading 0, and the later places are counted from the first ":". PM does
// not change the hour: "09:05:07 PM" stays 09. "21:05:0" ends one character early, so only the
// last slot keeps its picture.
INSTANTIATE_TEST_SUITE_P(Formats, ClockTexts,
    ::testing::Values(ClockTextCase {"9:05:07", {0, 9, 0, 5, 0, 7}},
        ClockTextCase {"21:05:07", {2, 1, 0, 5, 0, 7}}, ClockTextCase {"09:05:07 PM", {0, 9, 0, 5, 0, 7}},
        ClockTextCase {"9:05:07 PM UTC", {0, 9, 0, 5, 0, 7}}, ClockTextCase {"0:00:00", {0, 0, 0, 0, 0, 0}},
        // Not a one- or two-digit hour before the first ":": every slot keeps its picture.
        ClockTextCase {"9.05.07", {}}, ClockTextCase {"090507", {}}, ClockTextCase {"", {}},
        ClockTextCase {"下午9:05:07", {}}, ClockTextCase {":05:07", {}},
        // A place without a digit keeps that slot only.
        ClockTextCase {"9:0x:07", {0, 9, 0, Keep, 0, 7}}, ClockTextCase {"9:05", {0, 9, 0, 5, Keep, Keep}},
        ClockTextCase {"21:05:0", {2, 1, 0, 5, 0, Keep}}));

class ClockWindowTest : public ::testing::Test {
protected:
    // The callbacks read the members at each call, so a test changes the time by assigning to
    // them.
    ClockWindowTest()
    {
        clock.timeText = [this] { return time; };
        clock.plainTimeText = [this] { return plainTime; };
    }

    QLabel* picture(const QString& name) const { return clock.findChild<QLabel*>(name); }
    // The digit a slot shows: the digit picture it is a copy of, -1 for none.
    int shownDigit(const char* slot) const
    {
        // Images are compared by content. A slot that has not been drawn yet has a null image and
        // gives -1.
        const QImage shown = picture(QLatin1String(slot))->pixmap().toImage();
        for (int digit = 0; digit < 10; ++digit)
            if (!shown.isNull() && shown == picture(QStringLiteral("Image%1").arg(digit))->pixmap().toImage())
                return digit;
        return -1;
    }
    // Listed from left to right, in the order clockSlotsFor uses.
    std::vector<int> shownDigits() const
    {
        std::vector<int> digits;
        for (const char* slot :
            {"ImageHour1", "ImageHour2", "ImageMin1", "ImageMin2", "ImageSec1", "ImageSec2"})
            digits.push_back(shownDigit(slot));
        return digits;
    }

    // Both strings are declared before the clock and so destroyed after it; its callbacks refer to
    // them as long as it exists.
    QString time = QStringLiteral("9:05:07");
    QString plainTime; // none: formats without digits keep the slots
    ClockWindow clock;
};

TEST_F(ClockWindowTest, MadeHiddenBorderlessOnTopWithItsPicturesInPlace)
{
    EXPECT_EQ(clock.objectName(), QStringLiteral("ClockForm"));
    EXPECT_FALSE(clock.isVisible());
    EXPECT_TRUE(clock.isWindow());
    EXPECT_TRUE(clock.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(clock.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(clock.testAttribute(Qt::WA_QuitOnClose)) << "a clock left showing would keep the program";
    EXPECT_EQ(clock.geometry(), QRect(5, 530, 160, 30));

    // Eight places of 20 pixels make up the width of 160. Image10 and Image11 are the two colons,
    // although their names continue those of the digits 0 to 9.
    const struct {
        const char* name;
        int x;
    } places[] = {{"ImageHour1", 0}, {"ImageHour2", 20}, {"Image10", 40}, {"ImageMin1", 60},
        {"ImageMin2", 80}, {"Image11", 100}, {"ImageSec1", 120}, {"ImageSec2", 140}};
    for (const auto& place : places) {
        SCOPED_TRACE(place.name);
        QLabel* slot = picture(QLatin1String(place.name));
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->geometry(), QRect(place.x, 0, 20, 30));
        // isHidden asks for the label's own state; isVisible would be false here for each label
        // because the window is not shown.
        EXPECT_FALSE(slot->isHidden());
    }
    EXPECT_EQ(picture(QStringLiteral("ImageBack"))->geometry(), QRect(0, 0, 160, 30));
    EXPECT_TRUE(picture(QStringLiteral("ImageHour1"))->pixmap().isNull()) << "empty until the first tick";
    EXPECT_EQ(picture(QStringLiteral("Image10"))->pixmap().toImage(), clockColonPicture());
    EXPECT_EQ(picture(QStringLiteral("Image11"))->pixmap().toImage(), clockColonPicture());

    std::vector<QImage> digits;
    // These hidden labels only hold the pictures that the slots copy.
    for (int digit = 0; digit < 10; ++digit) {
        QLabel* own = picture(QStringLiteral("Image%1").arg(digit));
        ASSERT_NE(own, nullptr) << digit;
        EXPECT_TRUE(own->isHidden());
        digits.push_back(own->pixmap().toImage());
        EXPECT_EQ(digits.back().size(), QSize(20, 30));
        EXPECT_NE(digits.back(), clockColonPicture());
    }
    // shownDigit returns the first picture that matches, so two equal ones would make its answer
    // ambiguous.
    for (std::size_t a = 0; a < digits.size(); ++a)
        for (std::size_t b = a + 1; b < digits.size(); ++b)
            EXPECT_NE(digits[a], digits[b]) << a << " and " << b << " look alike";

    auto* timer = clock.findChild<platform::Timer*>(QStringLiteral("TimerClock"));
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 1000);
    EXPECT_TRUE(timer->enabled()) << "it runs from creation, also while hidden";
}

TEST_F(ClockWindowTest, TicksShowTheDigitsAndOddTextsKeepThem)
{
    // "9.05.08" gives no digit, nor does the empty plain text, so the 7 stays. In "21:0?:10" only
    // the second minute digit is missing and keeps the 5 of the step before.
    const struct {
        const char* text;
        std::vector<int> shown;
    } steps[] = {
        {"9:05:07", {0, 9, 0, 5, 0, 7}},
        {"9.05.08", {0, 9, 0, 5, 0, 7}},
        {"21:05:09", {2, 1, 0, 5, 0, 9}},
        {"21:0?:10", {2, 1, 0, 5, 1, 0}},
        {"09:16:11 PM", {0, 9, 1, 6, 1, 1}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.text);
        time = QString::fromUtf8(step.text);
        clock.showTime();
        EXPECT_EQ(shownDigits(), step.shown);
    }
}

// A system format that gives no digit at all ("UTC 21:05:07" as Chinese ones put it, "21時05分07秒")
// is read as plain "H:mm:ss" instead; one that gives some digits is not.
TEST_F(ClockWindowTest, FormatsWithoutDigitsAreReadPlainInstead)
{
    // In the third step the system text gives five digits, so the plain "9:06:09" is not used and
    // the minute stays 5 instead of becoming 6. In the last one neither text gives a digit and the
    // picture stays.
    const struct {
        const char* system;
        const char* plain;
        std::vector<int> shown;
    } steps[] = {
        {"UTC 21:05:07", "21:05:07", {2, 1, 0, 5, 0, 7}},
        {"21時05分08秒", "21:05:08", {2, 1, 0, 5, 0, 8}},
        {"9:0x:09", "9:06:09", {0, 9, 0, 5, 0, 9}},
        {"9.05.10", "", {0, 9, 0, 5, 0, 9}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.system);
        time = QString::fromUtf8(step.system);
        plainTime = QString::fromUtf8(step.plain);
        clock.showTime();
        EXPECT_EQ(shownDigits(), step.shown);
    }
}

TEST_F(ClockWindowTest, ItsTimerShowsTheTimeWhileHidden)
{
    time = QStringLiteral("21:05:07");
    // showTime is not called here, and the slot starts empty, so a 7 in it can only come from the
    // timer.
    ASSERT_TRUE(waitUntil([&] { return shownDigit("ImageSec2") == 7; }, 5000));
    EXPECT_EQ(shownDigits(), (std::vector<int> {2, 1, 0, 5, 0, 7}));
    EXPECT_FALSE(clock.isVisible());
}

TEST_F(ClockWindowTest, KeysAreHandedOnAsVirtualKeys)
{
    std::vector<int> keys;
    clock.onKey = [&](int key) { keys.push_back(key); };
    // An arrow, a function key and a modifier pressed alone must all arrive. The events are sent
    // directly, so the window needs neither focus nor showing.
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Up, Qt::Key_F2, Qt::Key_Shift}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&clock, &press);
    }
    EXPECT_EQ(keys,
        (std::vector<int> {platform::vk::Left, platform::vk::Up, platform::vk::F2, platform::vk::Shift}));
}

TEST_F(ClockWindowTest, DraggedByAnyPoint)
{
    clock.show();
    ASSERT_TRUE(waitUntil([&] { return clock.isVisible(); }));
    // A press on a digit, one on a colon: the window follows the pointer from either.
    for (const QPoint grip : {QPoint(25, 10), QPoint(45, 29)}) {
        SCOPED_TRACE(grip.x());
        // Read anew each time, because the first drag has already moved the window.
        const QPoint start = clock.pos();
        const QPoint pressAt = start + grip;
        const QPoint delta(37, -120);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(grip), QPointF(pressAt), Qt::LeftButton,
            Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&clock, &press);
        // A move is caused by no button but reports the left one as held; the release below is the
        // other way round.
        QMouseEvent move(QEvent::MouseMove, QPointF(grip + delta), QPointF(pressAt + delta), Qt::NoButton,
            Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&clock, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(grip + delta), QPointF(pressAt + delta),
            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&clock, &release);
        EXPECT_EQ(clock.pos(), start + delta);
    }
}

} // namespace
} // namespace solo
