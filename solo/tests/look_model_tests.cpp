// The look on its own: which settings keys it takes and gives back, and what it remembers of the
// window's frame for the size rule.
#include "solo/Pictures.h"
#include "solo/SoloLook.h"
#include "solo/SoloSettings.h"

#include <functional>
#include <gtest/gtest.h>

namespace solo {
namespace {

// Checks the look without a window: settings go in through applySettings, changes come in through
// the setters, and the results are read back through writeSettings and through blocks(), which the
// drawing uses. The remaining tests cover the window frame the look remembers and an outer size
// held back until a frame exists. The settings built here fill the keys that belong to the look,
// so a key lost on the way shows up in the comparison.
SoloSettings lookSettings()
{
    SoloSettings s;
    s.backgroundPicture = "wall.bmp";
    s.fullScreen = true;
    s.showBackground = false;
    s.playfieldColor = 0x112233;
    s.windowColor = 0x445566;
    s.useBlockPicture = false;
    s.width = 500;
    s.height = 420;
    return s;
}

TEST(SoloLook, TakesItsKeysAndGivesThemBackLeavingTheOthers)
{
    SoloLook look;
    look.applySettings(lookSettings());
    EXPECT_EQ(look.blocks().playfieldColor, 0x112233u) << "the drawing reads the same colour";
    EXPECT_EQ(look.blocks().windowColor, 0x445566u);
    EXPECT_FALSE(look.blocks().useBlockPicture);

    SoloSettings other;
    other.musicPath = "tune.mid";
    other.soundEffects = false;
    other.keys.left = 65;
    // Starts from settings whose other keys are already filled, so a write that touched them would
    // be noticed.
    SoloSettings written = other;
    look.writeSettings(written);

    SoloSettings expected = lookSettings();
    expected.musicPath = other.musicPath;
    expected.soundEffects = other.soundEffects;
    expected.keys = other.keys;
    // Compares the whole struct, which catches a look key left out as well as a foreign key
    // overwritten.
    EXPECT_EQ(written, expected);
    EXPECT_EQ(look.outerSize(), QSize(500, 420));
}

// Each change reaches the settings and the drawing, and is told once (the menus follow it).
TEST(SoloLook, ChangesReachTheSettingsAndTheDrawingAndAreTold)
{
    SoloLook look;
    int told = 0;
    look.changed = [&told] { ++told; };
    QImage own(3, 3, QImage::Format_RGB32);
    own.fill(Qt::red);
    const struct {
        const char* what;
        std::function<void(SoloLook&)> change;
    } changes[] = {
        {"the settings", [](SoloLook& l) { l.applySettings(SoloSettings {}); }},
        {"playfield colour", [](SoloLook& l) { l.setPlayfieldColor(0x0000FF); }},
        {"window colour", [](SoloLook& l) { l.setWindowColor(0x00FF00); }},
        {"full screen", [](SoloLook& l) { l.setFullScreen(true); }},
        {"background hidden", [](SoloLook& l) { l.showBackground(false); }},
        {"background picture", [](SoloLook& l) { l.setBackgroundPicturePath("b.png"); }},
        {"block style", [&own](SoloLook& l) { l.setBlockStyle(false, own); }},
    };
    // The rows share one look and run in order. The settings row must come first because it
    // replaces every look key; the values checked after the loop are what the later rows left
    // behind.
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        told = 0;
        c.change(look);
        // Exactly one call per change, even for applySettings, which sets many keys at once.
        EXPECT_EQ(told, 1);
    }
    look.setOuterSize(QSize(640, 480));

    SoloSettings s;
    look.writeSettings(s);
    EXPECT_EQ(s.playfieldColor, 0x0000FFu);
    EXPECT_EQ(s.windowColor, 0x00FF00u);
    EXPECT_TRUE(s.fullScreen);
    EXPECT_FALSE(s.showBackground);
    EXPECT_EQ(s.backgroundPicture, "b.png");
    EXPECT_FALSE(s.useBlockPicture);
    EXPECT_EQ(s.width, 640);
    EXPECT_EQ(s.height, 480);
    EXPECT_EQ(look.blocks().playfieldColor, 0x0000FFu);
    // The picture is kept although block pictures were switched off in the same call.
    EXPECT_EQ(look.blocks().blockPicture(), own);
}

TEST(SoloLook, StartsWithTheFirstBlockStyle)
{
    EXPECT_EQ(SoloLook().blocks().blockPicture(), blockPictureStyle1());
}

TEST(SoloLook, RemembersTheWindowedFrameOnlyWhileWindowed)
{
    const QSize frame(10, 30);
    struct Case {
        const char* name;
        bool seenBefore, fullScreen;
        QSize expected; // for an unframed window
    } cases[] = {
        {"never framed", false, false, QSize(0, 0)},
        {"framed before, windowed", true, false, frame},
        {"framed before, full screen", true, true, QSize(0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoloLook look;
        if (c.seenBefore) {
            // Called for its side effect as well: passing a real frame makes the look remember it.
            EXPECT_EQ(look.knownFrame(frame), frame);
        }
        look.setFullScreen(c.fullScreen);
        // A size of 0 x 0 means the window has no frame at the moment. Windowed, the remembered 10
        // x 30 is returned; in full screen the answer stays 0 x 0.
        EXPECT_EQ(look.knownFrame(QSize(0, 0)), c.expected);
        EXPECT_EQ(look.knownFrame(QSize(4, 20)), QSize(4, 20)) << "a frame seen now wins";
    }
}

TEST(SoloLook, AnOuterSizeWaitsForTheFrameOnce)
{
    SoloLook look;
    EXPECT_FALSE(look.outerSizeWaiting());
    look.askOuterSizeOnceFramed(QSize(400, 500));
    EXPECT_TRUE(look.outerSizeWaiting());
    // Taking the size also clears the request, so it is applied only once.
    EXPECT_EQ(look.takeOuterSizeOnceFramed(), QSize(400, 500));
    EXPECT_FALSE(look.outerSizeWaiting());
}

} // namespace
} // namespace solo
