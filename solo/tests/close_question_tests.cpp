// When closing asks first, along the ways a session goes.
#include "solo/CloseQuestion.h"

#include <gtest/gtest.h>
#include <string>

namespace solo {
namespace {

TEST(CloseQuestion, FollowsGamesAndTheTray)
{
    // g: a game begins (start, replay or a loaded slot), h: hidden to the tray, b: back from it.
    struct Case {
        std::string steps;
        bool asks;
    } cases[] = {
        {"", false},
        {"g", true},
        {"gg", true},
        {"gh", false},
        {"ghb", true},
        {"hb", true}, // back from the tray asks even without a game
        {"ghbh", false},
        {"ghg", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        CloseQuestion question;
        for (const char step : c.steps) {
            if (step == 'g')
                question.gameBegun();
            else if (step == 'h')
                question.hiddenToTray();
            else
                question.backFromTray();
        }
        EXPECT_EQ(question.asks(), c.asks);
    }
}

} // namespace
} // namespace solo
