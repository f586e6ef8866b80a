// Showing the game's changes once per frame, and the level label's own painting.
#include "platform/testing/TestSupport.h"
#include "solo/FrameClock.h"
#include "solo/LevelLabel.h"

#include <QCoreApplication>
#include <QFontInfo>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <gtest/gtest.h>
#include <vector>

namespace solo {
namespace {

// Records the region of every paint it gets.
class PaintLog : public QWidget {
public:
    explicit PaintLog(QWidget* parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    std::vector<QRegion> paints;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        paints.push_back(event->region());
        QPainter(this).fillRect(event->rect(), Qt::black);
    }
};

class FrameClockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(200, 100);
        first = new PaintLog(&window);
        first->setGeometry(0, 0, 100, 100);
        second = new PaintLog(&window);
        second->setGeometry(100, 0, 100, 100);
        window.show();
        ASSERT_TRUE(
            testing_support::waitUntil([&] { return !first->paints.empty() && !second->paints.empty(); }));
        // Any repaint the showing has asked for runs now, before the test starts.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        first->paints.clear();
        second->paints.clear();
    }

    QWidget window;
    PaintLog* first = nullptr;
    PaintLog* second = nullptr;
    FrameClock clock;
};

TEST_F(FrameClockTest, ManyChangesInAFrameGiveOnePaintPerWidget)
{
    for (int y = 0; y < 50; ++y) {
        clock.showLater(first, QRect(10, y, 20, 20));
        clock.showLater(second);
    }
    EXPECT_TRUE(first->paints.empty()) << "nothing is painted before the frame";
    ASSERT_TRUE(clock.pending());
    ASSERT_TRUE(
        testing_support::waitUntil([&] { return !first->paints.empty() && !second->paints.empty(); }));
    // Positive control: a change in the next frame is painted; every paint of the frame before
    // it has come by then.
    const std::size_t secondPaints = second->paints.size();
    clock.showLater(second, QRect(0, 0, 1, 1));
    ASSERT_TRUE(testing_support::waitUntil([&] { return second->paints.size() > secondPaints; }));

    // One paint each; a late expose from the window system could add one, never fifty.
    ASSERT_LE(first->paints.size(), 2u);
    EXPECT_TRUE(first->paints[0].contains(QRect(10, 0, 20, 70)));
    EXPECT_FALSE(first->paints[0].contains(QPoint(50, 80))) << "only the changed area is repainted";
    ASSERT_LE(second->paints.size(), 3u) << "with the control's";
    EXPECT_TRUE(second->paints[0].contains(second->rect()));
    EXPECT_FALSE(clock.pending());
}

TEST_F(FrameClockTest, AreasApartStayApart)
{
    clock.showLater(first, QRect(0, 0, 10, 10));
    clock.showLater(first, QRect(80, 80, 10, 10));
    clock.showLater(first, QRect(10, 0, 10, 10)); // touches the first
    ASSERT_TRUE(testing_support::waitUntil([&] { return !first->paints.empty(); }));
    const QRegion painted = first->paints[0];
    EXPECT_TRUE(painted.contains(QRect(0, 0, 20, 10)));
    EXPECT_TRUE(painted.contains(QRect(80, 80, 10, 10)));
    EXPECT_FALSE(painted.contains(QPoint(50, 50))) << "not the box around both";
}

TEST_F(FrameClockTest, AreasOutsideTheWidgetAreDropped)
{
    clock.showLater(first, QRect(150, 150, 10, 10));
    EXPECT_FALSE(clock.pending());
    clock.showLater(first, QRect(90, 90, 30, 30));
    ASSERT_TRUE(testing_support::waitUntil([&] { return !first->paints.empty(); }));
    EXPECT_EQ(first->paints[0].boundingRect(), QRect(90, 90, 10, 10));
}

// The label lays its text out once per level and paints its own background: it must look exactly
// like the plain text draw it replaces, on the window colour.
TEST(LevelLabelTest, PaintsLikeAPlainTextDrawOnTheWindowColour)
{
    FrameClock clock;
    QWidget panel;
    auto* label = new LevelLabel(&panel, clock);
    label->background = QColor(0x40, 0x40, 0x00);
    for (int level : {1, 10, 27}) {
        label->setLevel(level);
        label->setTextColor(QColor(0xC8, 0x50, 0x96));
        const QImage shown = label->grab().toImage().convertToFormat(QImage::Format_RGB32);

        QImage expected(label->size(), QImage::Format_RGB32);
        expected.fill(label->background);
        {
            QPainter painter(&expected);
            painter.setPen(label->textColor());
            painter.setFont(label->font());
            painter.drawText(expected.rect(), Qt::AlignLeft | Qt::AlignTop, QString::number(level));
        }
        EXPECT_EQ(shown, expected) << "level " << level;
        int textPixels = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                textPixels += shown.pixel(x, y) != expected.pixel(0, 0) ? 1 : 0;
        EXPECT_GT(textPixels, 20) << "level " << level << ": the text is drawn";
    }
}

// Where the intended face is missing, the font matcher's nearest may be a calligraphic italic;
// the big level digits must stay a bold upright face of the intended size.
TEST(LevelLabelTest, FontIsBoldAndUpright)
{
    FrameClock clock;
    QWidget panel;
    auto* label = new LevelLabel(&panel, clock);
    const QFontInfo info(label->font());
    SCOPED_TRACE(info.family().toStdString() + " " + info.styleName().toStdString());
    EXPECT_TRUE(info.family().startsWith(label->font().family(), Qt::CaseInsensitive))
        << "the face asked for, not a substitute (a foundry may follow the family)";
    EXPECT_TRUE(info.bold());
    EXPECT_FALSE(info.italic());
    EXPECT_FALSE(info.styleName().contains(QStringLiteral("Italic"), Qt::CaseInsensitive));
    EXPECT_EQ(info.pixelSize(), 35);
}

} // namespace
} // namespace solo
