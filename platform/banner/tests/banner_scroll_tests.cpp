#include "platform/banner/BannerScroll.h"

#include <gtest/gtest.h>

using platform::BannerScroll;

namespace {

// A 100-pixel banner with a 30-pixel text at 20 pixels a second: one pixel every 50 ms, and a
// cycle of 130 pixels (6.5 s).
TEST(BannerScroll, OffsetFollowsTheClockAndCyclesInFromTheRight)
{
    struct Case {
        long long ms;
        int offset;
    };
    const Case cases[] = {
        {0, 100}, // enters at the right edge
        {49, 100}, {50, 99}, {1000, 80}, {5000, 0}, {6450, -29}, // the last column still shows
        {6500, 100}, // gone on the left: in again at the right
        {6550, 99}, {13000 + 1000, 80}, // the second cycle as the first
    };
    BannerScroll scroll;
    scroll.restart(10000, 100, 30);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ms);
        EXPECT_EQ(scroll.offsetAt(10000 + c.ms), c.offset);
    }
    EXPECT_EQ(scroll.offsetAt(9000), 100) << "a clock before the start stands at the start";
}

TEST(BannerScroll, TravelOnlyGrowsAndTheNextStepIsWhenItGrowsAgain)
{
    BannerScroll scroll;
    scroll.restart(0, 100, 30);
    long long previous = 0;
    for (long long ms = 0; ms < 20000; ms += 7) {
        const long long travel = scroll.travelAt(ms);
        EXPECT_GE(travel, previous);
        previous = travel;
        const int wait = scroll.msUntilNextStep(ms);
        ASSERT_GE(wait, 1);
        EXPECT_EQ(scroll.travelAt(ms + wait), travel + 1) << ms;
        EXPECT_EQ(scroll.travelAt(ms + wait - 1), travel) << ms;
    }
}

TEST(BannerScroll, ResizeKeepsTheTextWhereItStands)
{
    struct Case {
        const char* name;
        int width;
        int textWidth;
        int offset; // at 1 s, when the text stood at 80
    };
    const Case cases[] = {
        {"wider", 200, 30, 80}, {"wider text", 100, 60, 80},
        {"narrower than the offset", 50, 30, 50}, // the text enters again at the new right edge
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BannerScroll scroll;
        scroll.restart(0, 100, 30);
        scroll.resize(1000, c.width, c.textWidth);
        EXPECT_EQ(scroll.offsetAt(1000), c.offset);
        EXPECT_EQ(scroll.offsetAt(1050), c.offset - 1) << "goes on at the same pace";
    }
}

TEST(BannerScroll, EmptyTextAndZeroWidthStillCycle)
{
    BannerScroll scroll;
    scroll.restart(0, 0, 0);
    EXPECT_EQ(scroll.cycle(), 1);
    EXPECT_EQ(scroll.offsetAt(123456), 0);
    EXPECT_EQ(scroll.msUntilNextStep(0), 50);
}

} // namespace
