// The banner control: its place, the opening and closing calls, and property 21.
#include "player/shell/AdBanner.h"

#include <QWidget>
#include <gtest/gtest.h>

using namespace player;

// The steps build on each other: rotation needs the banner open, its window visible and the
// property non-zero, and the test changes one condition at a time.
TEST(AdBanner, SitsAtItsPlaceAndRotatesOnlyWhileOpenVisibleAndAllowed)
{
    QWidget window;
    window.resize(487, 537);
    auto* banner = new AdBanner(&window);
    QWidget* agent = createAgentPlaceholder(&window);
    EXPECT_EQ(banner->geometry(), QRect(8, 472, 471, 63));
    EXPECT_EQ(agent->geometry(), QRect(80, 96, 32, 32));
    EXPECT_EQ(agent->objectName(), QStringLiteral("Agent1"));
    window.show();

    EXPECT_FALSE(banner->isRotating()); // nothing before the opening call
    banner->openBanner();
    EXPECT_TRUE(banner->isOpen());
    EXPECT_TRUE(banner->isRotating());

    // Both directions are switched twice, and the list ends on 1 so that the banner is rotating
    // when the window is hidden next.
    const struct {
        qint16 value;
        bool rotating;
    } states[] = {{0, false}, {1, true}, {0, false}, {1, true}};
    for (const auto& s : states) {
        banner->setRotationProperty(s.value);
        EXPECT_EQ(banner->rotationProperty(), s.value);
        EXPECT_EQ(banner->isRotating(), s.rotating) << s.value;
    }

    // Hiding the window pauses the rotation without closing the banner, so showing it again is
    // enough to resume.
    window.hide();
    EXPECT_FALSE(banner->isRotating());
    window.show();
    EXPECT_TRUE(banner->isRotating());

    banner->closeBanner();
    EXPECT_FALSE(banner->isRotating());
    EXPECT_FALSE(banner->isOpen());
}

TEST(AdBanner, TipsGoRoundInTurn)
{
    AdBanner banner;
    banner.openBanner();
    ASSERT_GE(banner.tips().size(), 3);
    // Runs one full round: with 3 tips the expected indexes are 1, 2 and 0, the last proving the
    // wrap to the start.
    for (int i = 1; i <= banner.tips().size(); ++i) {
        banner.showNextTip();
        EXPECT_EQ(banner.currentTip(), i % banner.tips().size());
    }
    // It paints without a network or a window system to speak of.
    const QImage shot = banner.grab().toImage();
    EXPECT_EQ(shot.size(), QSize(471, 63));
}
