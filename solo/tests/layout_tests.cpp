// The window's size rule and the placement of its game panel.
#include "solo/WindowLayout.h"

#include <gtest/gtest.h>

namespace solo {
namespace {

TEST(WindowLayoutTest, SizeRuleAndPanelPlacement)
{
    struct Case {
        int width, height;
        WindowFit fit;
    };
    const Case cases[] = {
        {357, 471, {386, 475, 15, 0}}, // the windowed layout snaps to the minimum
        {386, 475, {386, 475, 15, -5}}, // the resize the snap causes
        {600, 600, {600, 600, 122, 58}}, // round(175 / 2) - 30, halves to even
        {387, 476, {387, 476, 16, -4}}, // round(15.5) = 16, round(25.5) = 26
        {1024, 768, {1024, 768, 334, 142}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
        const WindowFit fit = fitWindow(c.width, c.height);
        EXPECT_EQ(fit.width, c.fit.width);
        EXPECT_EQ(fit.height, c.fit.height);
        EXPECT_EQ(fit.panelLeft, c.fit.panelLeft);
        EXPECT_EQ(fit.panelTop, c.fit.panelTop);
    }
}

// The rule works on outer sizes while Qt sizes the client area: the frame must be taken off,
// whether it is known yet or not.
TEST(WindowLayoutTest, ClientSizeForTheRuledOuterSize)
{
    struct Case {
        const char* what;
        int clientWidth, clientHeight, frameWidth, frameHeight;
        ClientFit fit;
    };
    const Case cases[] = {
        {"before the first show the frame is unknown", 357, 471, 0, 0, {386, 475, 386, 475, 15, 0}},
        {"the windowed layout once framed", 355, 446, 2, 25, {384, 450, 384, 450, 15, 0}},
        {"a frameless guess stays too large once framed", 386, 475, 2, 25, {386, 475, 384, 450, 16, 8}},
        {"600 x 600 outer", 598, 575, 2, 25, {598, 575, 384, 450, 122, 58}},
        {"only too narrow", 300, 700, 8, 31, {378, 700, 378, 444, 15, 123}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ClientFit fit = fitClient(c.clientWidth, c.clientHeight, c.frameWidth, c.frameHeight);
        EXPECT_EQ(fit.width, c.fit.width);
        EXPECT_EQ(fit.height, c.fit.height);
        EXPECT_EQ(fit.minWidth, c.fit.minWidth);
        EXPECT_EQ(fit.minHeight, c.fit.minHeight);
        EXPECT_EQ(fit.panelLeft, c.fit.panelLeft);
        EXPECT_EQ(fit.panelTop, c.fit.panelTop);
    }
}

// Full screen centres the panel on the screen, halves to the even neighbour.
TEST(WindowLayoutTest, FullScreenPanelPlacement)
{
    struct Case {
        int width, height;
        PanelPlace place;
    };
    const Case cases[] = {
        {1024, 768, {334, 172}}, // round(171.5) = 172
        {800, 600, {222, 88}}, // round(87.5) = 88
        {1280, 1024, {462, 300}}, // round(299.5) = 300
        {357, 426, {0, 0}}, // round(0.5) = 0
        {359, 428, {2, 2}}, // round(1.5) = 2
        {355, 424, {0, 0}}, // round(-0.5) = 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
        const PanelPlace place = fullScreenPanel(c.width, c.height);
        EXPECT_EQ(place.left, c.place.left);
        EXPECT_EQ(place.top, c.place.top);
    }
}

} // namespace
} // namespace solo
