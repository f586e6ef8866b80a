// The look on its own: which settings keys it takes and gives back, and what it remembers of the
// window's frame for the size rule.
#include "solo/Pictures.h"
#include "solo/SoloLook.h"
#include "solo/SoloSettings.h"

#include <gtest/gtest.h>

namespace solo {
namespace {

SoloSettings lookSettings()
{
    SoloSettings s;
    s.backgroundPicture = "wall.bmp";
    s.fullScreen = true;
    s.showBackground = false;
    s.playfieldColor = 0x112233;
    s.windowColor = 0x445566;
    s.useBlockPicture = false;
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
    other.width = 500;
    SoloSettings written = other;
    look.writeSettings(written);

    SoloSettings expected = lookSettings();
    expected.musicPath = other.musicPath;
    expected.soundEffects = other.soundEffects;
    expected.keys = other.keys;
    expected.width = other.width;
    EXPECT_EQ(written, expected);
}

TEST(SoloLook, ChangesReachTheSettingsAndTheDrawing)
{
    SoloLook look;
    look.applySettings(SoloSettings {});
    look.setPlayfieldColor(0x0000FF);
    look.setWindowColor(0x00FF00);
    look.setFullScreen(true);
    look.showBackground(false);
    look.setBackgroundPicturePath("b.png");
    QImage own(3, 3, QImage::Format_RGB32);
    own.fill(Qt::red);
    look.setBlockStyle(false, own);

    SoloSettings s;
    look.writeSettings(s);
    EXPECT_EQ(s.playfieldColor, 0x0000FFu);
    EXPECT_EQ(s.windowColor, 0x00FF00u);
    EXPECT_TRUE(s.fullScreen);
    EXPECT_FALSE(s.showBackground);
    EXPECT_EQ(s.backgroundPicture, "b.png");
    EXPECT_FALSE(s.useBlockPicture);
    EXPECT_EQ(look.blocks().playfieldColor, 0x0000FFu);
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
            EXPECT_EQ(look.knownFrame(frame), frame);
        }
        look.setFullScreen(c.fullScreen);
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
    EXPECT_EQ(look.takeOuterSizeOnceFramed(), QSize(400, 500));
    EXPECT_FALSE(look.outerSizeWaiting());
}

} // namespace
} // namespace solo
