// The clock's wish and the window's hiding, along the ways a session goes.
#include "solo/tray/WindowHiding.h"

#include <gtest/gtest.h>
#include <string>

namespace solo {
namespace {

TEST(WindowHiding, ClockWishOutlastsHidingAndHidingFollowsTheTray)
{
    using Hidden = WindowHiding::Hidden;
    // c: F9, t: hidden with a tray, m: hidden without one, b: back.
    struct Case {
        std::string steps;
        bool clockWanted;
        Hidden hidden;
    } cases[] = {
        {"", false, Hidden::No},
        {"c", true, Hidden::No},
        {"cc", false, Hidden::No},
        {"ct", true, Hidden::InTray},
        {"ctb", true, Hidden::No},
        {"cm", true, Hidden::Minimised},
        {"cmb", true, Hidden::No},
        {"tbm", false, Hidden::Minimised},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        WindowHiding hiding;
        int told = 0;
        hiding.changed = [&told] { ++told; };
        for (const char step : c.steps) {
            if (step == 'c')
                hiding.toggleClock();
            else if (step == 't')
                EXPECT_EQ(hiding.hide(true), Hidden::InTray);
            else if (step == 'm')
                EXPECT_EQ(hiding.hide(false), Hidden::Minimised);
            else
                hiding.cameBack();
        }
        EXPECT_EQ(hiding.clockWanted(), c.clockWanted);
        EXPECT_EQ(hiding.hidden(), c.hidden);
        EXPECT_EQ(told, int(c.steps.size())) << "every step is told (the clock item follows)";
    }
}

} // namespace
} // namespace solo
