// The WCAG contrast helper and the check of a window's texts.
#include "platform/skin/TextContrast.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace platform::skin;

TEST(Contrast, RatiosOfKnownPairs)
{
    // Black on white is (1 + 0.05) / (0 + 0.05) = 21, and the swapped pair shows that the order of
    // the arguments does not matter. A colour against itself gives 1, the lowest ratio.
    const struct {
        QColor a, b;
        double ratio;
    } cases[] = {
        {Qt::black, Qt::white, 21.0},
        {Qt::white, Qt::black, 21.0},
        {QColor(0x77, 0x77, 0x77), Qt::white, 4.48},
        {QColor(200, 200, 200), QColor(227, 227, 227), 1.30}, // the old time label on its panel
        {QColor(0x33, 0x66, 0x99), QColor(0x33, 0x66, 0x99), 1.0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(contrastRatio(c.a, c.b), c.ratio, 0.01) << c.a.name().toStdString();
}

TEST(Contrast, FindsUnreadableTextOnTheFilledAncestor)
{
    QWidget window;
    auto* panel = new QWidget(&window);
    // Without this flag backgroundColourOf would climb past the panel and answer with the window's
    // palette.
    panel->setAutoFillBackground(true);
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, QColor(227, 227, 227));
    p.setColor(QPalette::WindowText, QColor(200, 200, 200));
    panel->setPalette(p);
    // Sets no palette of its own, so it inherits the panel's text grey 200 on grey 227, a ratio of
    // about 1.30.
    auto* faint = new QLabel(QStringLiteral("00:00"), panel);
    auto* readable = new QLabel(QStringLiteral("音量:50%"), panel);
    QPalette dark = readable->palette();
    dark.setColor(QPalette::WindowText, Qt::black);
    readable->setPalette(dark);

    const auto low = lowContrastTexts(&window);
    // Stops here on a wrong size, since low[0] below needs an entry.
    ASSERT_EQ(low.size(), 1);
    EXPECT_EQ(low[0].widget, faint);
    EXPECT_EQ(low[0].text, QStringLiteral("00:00"));
    EXPECT_NEAR(low[0].ratio, 1.30, 0.01);
    EXPECT_EQ(backgroundColourOf(readable), QColor(227, 227, 227));
}
