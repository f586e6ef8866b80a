/*
 * Checks that packing three channels into one value, taking them out again and converting to
 * QColor all agree on which byte holds which channel.
 */
#include "platform/color/WinColor.h"
#include "platform/gdi/Color.h"

#include <gtest/gtest.h>
#include <type_traits>

namespace {

// The drawing layer and the models must agree on the value, or colours cross over red for blue.
static_assert(std::is_same_v<platform::TColor, std::uint32_t>);

TEST(WinColor, ChannelsInBlueGreenRedOrder)
{
    struct Case {
        int r, g, b;
        platform::TColor value;
    };
    // The last row gives every channel a different value, so that any two channels swapped would
    // show.
    const Case cases[] = {
        {0, 0, 0, 0x000000},
        {255, 0, 0, 0x0000FF},
        {0, 255, 0, 0x00FF00},
        {0, 0, 255, 0xFF0000},
        {128, 0, 128, 0x800080},
        {1, 2, 3, 0x030201},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::colorFromRgb(c.r, c.g, c.b), c.value) << c.r << "," << c.g << "," << c.b;
        EXPECT_EQ(platform::redOf(c.value), c.r);
        EXPECT_EQ(platform::greenOf(c.value), c.g);
        EXPECT_EQ(platform::blueOf(c.value), c.b);
        EXPECT_EQ(platform::toQColor(c.value), QColor(c.r, c.g, c.b)) << "the same value to Qt";
    }
}

TEST(WinColor, AChannelNeverSpillsIntoItsNeighbour)
{
    // 263 & 0xFF is 7 and -1 & 0xFF is 255, so red is 0x07, green 0xFF and blue stays 0.
    EXPECT_EQ(platform::colorFromRgb(256 + 7, -1, 0), 0x00FF07u);
}

} // namespace
