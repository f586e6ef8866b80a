// The game's own pictures on screens of ratio 1 and 2: at 1x every pixel stays as it was, at 2x
// each is drawn with twice the pixels, as the same drawing made straight at 2x, and the windows
// show the picture of the screen they are on.
#include "platform/gdi/RatioPicture.h"
#include "platform/testing/PictureChecks.h"
#include "solo/BackgroundPicture.h"
#include "solo/BlockPictures.h"
#include "solo/BlockStyleDialog.h"
#include "solo/BufferedPaintBox.h"
#include "solo/GameDrawing.h"
#include "solo/Pictures.h"
#include "solo/SoloSettings.h"
#include "solo/SoloSplash.h"
#include "solo/clock/ClockPictures.h"
#include "solo/clock/ClockWindow.h"
#include "solo/tests/support/SoloWindowFixture.h"
#include "solo/tray/TrayPicture.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace solo {
namespace {

using testing_support::drawnDirectly;
using testing_support::enlarged;
using testing_support::moveToScreen;
using testing_support::pixelDifference;
using testing_support::pixelFingerprint;
using testing_support::screenOfRatio;

// The pixels alone, whatever the format and ratio they carry.
QImage pixels(QImage image)
{
    // The parameter is the function's own copy, so the caller's image keeps its ratio. Callers
    // pass both sides of a comparison through here, which leaves only size and colour values to
    // differ.
    image.setDevicePixelRatio(1);
    // QImage's equality also takes the format into account, so a picture taken back from a pixmap
    // could differ from the drawn one by format alone if this conversion were left out.
    return image.convertToFormat(QImage::Format_ARGB32);
}

// The splash's two lines of text, left out of its fingerprint: their glyphs come from the fonts
// the machine has.
const std::vector<QRect> SplashText = {QRect(20, 30, 334, 94)};

// One picture: drawn at a ratio, and its drawing in its own logical pixels.
struct Picture {
    std::string name;
    // In logical pixels: the picture made at ratio 2 must measure twice this each way, 30 by 30
    // for a block style.
    QSize size;
    // Calls the game's own picture function. Its result is the one under test, against the
    // fingerprint at 1x and against paint at 2x.
    std::function<QImage(qreal)> at;
    // Paints the same drawing in logical coordinates and leaves the scaling to the painter it is
    // given. Only the 2x test uses it, through drawnDirectly.
    std::function<void(QPainter&)> paint;
    // The format and the ground have to be those of the picture function, since drawnDirectly
    // starts from them. The duck and the tray picture therefore name a premultiplied format and a
    // transparent ground.
    QImage::Format format = QImage::Format_RGB32;
    QColor ground = Qt::black; // what the drawing is made on
    // An empty list asks for equality to the pixel. A list with rectangles, in logical pixels, is
    // left out of the fingerprint at 1x and turns the 2x comparison into one with limits.
    std::vector<QRect> text = {}; // antialiased text: compared within a tolerance
};

// Builds the table that both the 1x and the 2x test walk through. Each name is also the key into
// pinned, where at() throws for a name that is not there, so a picture added here needs a
// fingerprint under exactly the same name.
std::vector<Picture> pictures()
{
    std::vector<Picture> all;
    // The lambdas take style by value because they run after this loop has ended, when its
    // variable no longer exists.
    for (int style = 1; style <= BlockStyleCount; ++style)
        all.push_back({"block style " + std::to_string(style), QSize(15, 15),
            [style](qreal r) { return blockPicture(style, r); },
            [style](QPainter& p) { paintBlockPicture(p, style); }});
    all.push_back({"duck", QSize(32, 32), [](qreal r) { return duckPicture(r); }, paintDuck,
        QImage::Format_ARGB32_Premultiplied, Qt::transparent});
    // The ratio is fixed at 2 in paintSplash because paint is used only by the 2x test. A test
    // that painted the splash directly at another ratio would have to pass that ratio on here.
    all.push_back({"splash", QSize(357, 239), [](qreal r) { return splashPicture(r); },
        [](QPainter& p) { paintSplash(p, 2); }, QImage::Format_RGB32, Qt::black, SplashText});
    for (int digit = 0; digit < 10; ++digit)
        all.push_back({"clock digit " + std::to_string(digit), QSize(20, 30),
            [digit](qreal r) { return clockDigitPicture(digit, r); },
            [digit](QPainter& p) { paintClockDigit(p, digit); }});
    all.push_back(
        {"clock colon", QSize(20, 30), [](qreal r) { return clockColonPicture(r); }, paintClockColon});
    all.push_back({"tray", QSize(32, 32), [](qreal r) { return analyserTrayPicture(r); }, paintAnalyserTray,
        QImage::Format_ARGB32_Premultiplied, Qt::transparent});
    return all;
}

// Fingerprints of the 1x pictures as they were drawn before they could be drawn at other ratios.
const std::map<std::string, const char*> pinned = {
    {"block style 1", "15x15:fb6f8c6e21967181"},
    {"block style 2", "15x15:90ad59180d663bc8"},
    {"block style 3", "15x15:01585b0138fea7f7"},
    {"block style 4", "15x15:695fa96ba7a55181"},
    {"block style 5", "15x15:b71b3607e40387df"},
    {"block style 6", "15x15:068bbe42a1026cf5"},
    {"block style 7", "15x15:ae322f19353b894e"},
    {"block style 8", "15x15:0eadeb12f18b020f"},
    {"duck", "32x32:c0a77df6788a1649"},
    {"splash", "357x239:8c50ba3deb8a76b9"},
    {"clock colon", "20x30:df219cf6a63a6710"},
    {"tray", "32x32:4758bed850f1b0fb"},
    {"clock digit 0", "20x30:561e2f3e2bd9906d"},
    {"clock digit 1", "20x30:06bfb579ef5fcf14"},
    {"clock digit 2", "20x30:571d6ae1c93661f5"},
    {"clock digit 3", "20x30:20929468f91160fc"},
    {"clock digit 4", "20x30:501bb5aa18860680"},
    {"clock digit 5", "20x30:cb080250f5b94211"},
    {"clock digit 6", "20x30:762fade0c7aab83b"},
    {"clock digit 7", "20x30:1abede08e61285ea"},
    {"clock digit 8", "20x30:6772c4a90198c823"},
    {"clock digit 9", "20x30:ba78c03d767e7c02"},
};

// The block styles made of pixel patterns (shading, bevel, grain): at 2x each pixel is a square.
bool isPixelPattern(const std::string& name)
{
    // The whole name has to match. Styles that are not in this list are expected to gain detail at
    // 2x, so a name missing here makes the 2x test ask for a difference from the enlarged picture.
    for (const char* style :
        {"block style 1", "block style 2", "block style 3", "block style 4", "block style 7"})
        if (name == style)
            return true;
    return false;
}

// A painter draws at a device pixel ratio through the same scaling as a painter scaled by hand,
// so the two pictures are alike to the pixel here; text alone is allowed a little, as a font
// engine may place a glyph's edge a step apart: a few pixels, a mean under 0.1 per channel. The
// splash enlarged from 1x is off by a mean above 2.
constexpr int TextLargest = 64;
// Used from both sides for the splash: its mean distance from the direct drawing must stay below
// this, and its distance from the enlarged 1x picture must be above it. Raising the limit loosens
// the first check and tightens the second.
constexpr double TextMean = 0.1;

// Compares by fingerprint, so a single changed pixel outside the text rectangles fails the test.
// The ratio is checked on its own because a picture could have the right pixels and still be shown
// at the wrong size.
TEST(PicturesAt1x, EveryPixelStaysAsItWas)
{
    for (const Picture& p : pictures()) {
        SCOPED_TRACE(p.name);
        const QImage picture = p.at(1);
        EXPECT_EQ(picture.devicePixelRatio(), 1.0);
        EXPECT_EQ(pixelFingerprint(picture, p.text), QLatin1String(pinned.at(p.name)));
    }
    // Callers that leave the ratio out must go on getting the 1x picture, so the default arguments
    // are tested next to the explicit ratio.
    EXPECT_EQ(blockPicture(3), blockPicture(3, 1)) << "the ratio left out is 1";
    EXPECT_EQ(pixelFingerprint(splashPicture(), SplashText), QLatin1String(pinned.at("splash")));
}

// Holds each 2x picture against two others. It must match the drawing made directly at 2x, and it
// must differ from the 1x picture enlarged, which would pass for a 2x picture by size and ratio
// alone. Pixel patterns are the exception: for them the enlarged picture is the right one.
TEST(PicturesAt2x, AreTheDrawingMadeStraightAt2x)
{
    for (const Picture& p : pictures()) {
        SCOPED_TRACE(p.name);
        const QImage picture = p.at(2);
        // For a block style this is 30 by 30 device pixels. Divided by the ratio of 2 it gives 15
        // by 15 logical pixels again, so a picture with doubled pixels but no ratio set would fail
        // the lines below.
        EXPECT_EQ(picture.size(), p.size * 2);
        EXPECT_EQ(picture.devicePixelRatio(), 2.0);
        EXPECT_EQ(picture.deviceIndependentSize(), QSizeF(p.size));
        // The ratio is changed on a second image, which leaves picture as the game returned it.
        QImage plain = picture; // compared as pixels only
        plain.setDevicePixelRatio(1);
        const QImage direct = drawnDirectly(p.size, 2, p.format, p.ground, p.paint);
        if (p.text.empty()) {
            // Both sides are brought to one format, as the duck and the tray picture are
            // premultiplied and the others are not.
            EXPECT_EQ(
                plain.convertToFormat(QImage::Format_ARGB32), direct.convertToFormat(QImage::Format_ARGB32));
        } else {
            // The largest difference limits any one spot and the mean limits the whole picture.
            // Both are needed: a moved line of text could keep the mean low, and a faint shift of
            // all colours could keep the largest low.
            const auto d = pixelDifference(plain, direct);
            EXPECT_TRUE(d.sameSize);
            EXPECT_LE(d.largest, TextLargest);
            EXPECT_LT(d.mean, TextMean);
        }
        // Finer than the 1x picture enlarged, except where the picture is a pattern of pixels.
        const QImage doubled = enlarged(p.at(1), 2);
        // Three cases: a pixel pattern equals the enlarged picture, a picture without text differs
        // from it by a mean above 0.5, and the splash by more than the tolerance granted to its
        // text.
        if (isPixelPattern(p.name))
            EXPECT_EQ(
                plain.convertToFormat(QImage::Format_ARGB32), doubled.convertToFormat(QImage::Format_ARGB32));
        else
            EXPECT_GT(pixelDifference(plain, doubled).mean, p.text.empty() ? 0.5 : TextMean)
                << "only enlarged";
    }
}

// blockPictureAt is given a picture and has to tell whether it is one of the built-in styles. If
// so it gives that style at the ratio asked for, otherwise the picture as it came.
TEST(PicturesAt2x, BuiltInBlockPicturesAreFoundAgainAndOwnOnesKept)
{
    for (int style = 1; style <= BlockStyleCount; ++style)
        EXPECT_EQ(blockPictureAt(blockPicture(style), 2), blockPicture(style, 2)) << style;
    // The duck stands for a picture chosen by the player. No sharper drawing of it is known, so it
    // must come back unchanged even at ratio 2.
    const QImage own = duckPicture().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(blockPictureAt(own, 2), own);
    // Style 5 with one pixel changed, the middle one of 15 by 15 (indices run from 0 to 14).
    // Comparing only the size or the edges would take it for style 5 and replace the player's
    // picture.
    const QImage almost = [] {
        QImage p = blockPicture(5);
        p.setPixel(7, 7, 0x123456);
        return p;
    }();
    EXPECT_EQ(blockPictureAt(almost, 2), almost) << "a picture like a style is not that style";
    EXPECT_EQ(blockPictureAt(blockPicture(5), 1), blockPicture(5));
}

// The game's picture: a started game with landed rows, the next piece and the falling one.
QImage gameScene(const BlockLook& look, qreal ratio)
{
    // The scripted shapes take the place of chance. Each call then shows the same falling and next
    // piece, without which neither the fingerprints nor the comparison of two ratios could hold.
    testing::ScriptedRandom random({ZShape, BarShape}, 3);
    SoloGame game(random);
    game.start();
    // The landed cells are laid on a local board which is drawn in place of the game's. The game
    // itself is asked only for its pieces and the position.
    Board board = game.board();
    const TColor colours[] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0x808080};
    // Fills the three lowest rows but leaves a hole wherever column + row divides by 4, so the
    // holes run diagonally, one in four cells. The colour index moves by 3 per column and by 1 per
    // row, modulo 5, so direct neighbours never share a colour and a block drawn in the wrong cell
    // shows.
    for (int column = FirstPlayColumn; column <= LastPlayColumn; ++column)
        for (int row = LastPlayRow - 2; row <= LastPlayRow; ++row)
            if ((column + row) % 4 != 0)
                board.at(column, row) = Cell {true, colours[(column * 3 + row) % 5]};
    // The scene is laid out in 345 by 423 logical pixels whatever the ratio. At 2 the image holds
    // 690 by 846 device pixels, while the drawing calls below keep the same coordinates.
    QImage image = platform::imageForRatio(QSize(345, 423), ratio, QImage::Format_RGB32);
    image.fill(Qt::black);
    platform::Canvas canvas(&image);
    drawBoard(canvas, look, board);
    drawNextShape(canvas, look, game);
    // The falling piece comes after the board because its place lies within the board's area, and
    // drawing the board later would cover it.
    drawPiece(canvas, look, cellPixelX(game.position().x), cellPixelY(game.position().y), game.piece());
    return image;
}

class GameDrawingAtEachRatio : public ::testing::Test {
protected:
    // Starts each test from the look that default settings give. The tests then change only how
    // the blocks are drawn.
    void SetUp() override { look.applySettings(SoloSettings {}); }
    BlockLook look;
};

// Pins the whole scene for the plain squares, the built-in styles and a picture of the player's
// own. A change in the layout moves all ten fingerprints, a change in one style only its own.
TEST_F(GameDrawingAtEachRatio, TheGameAt1xStaysAsItWas)
{
    const struct {
        int style; // 0: bevelled squares; 9: the player's own picture
        const char* fingerprint;
    } cases[] = {{0, "345x423:6b79718aabcd69e0"}, {1, "345x423:a1387365d6316de6"},
        {2, "345x423:ed69564503393a0c"}, {3, "345x423:6aaf0f74e6c24e4f"}, {4, "345x423:cadc4a92b489f92b"},
        {5, "345x423:eea881ca7aef81c6"}, {6, "345x423:992cb897439c33de"}, {7, "345x423:5887abaf5364ea36"},
        {8, "345x423:f132175961929ee6"}, {9, "345x423:50bd6fabaa9d3ff8"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        // One look serves all the cases in turn, so both the switch and the picture are set anew
        // each time. Otherwise a case would be drawn with what the case before it left behind.
        look.useBlockPicture = c.style != 0;
        look.setBlockPicture(
            c.style == 9 ? duckPicture().convertToFormat(QImage::Format_RGB32) : blockPicture(c.style));
        EXPECT_EQ(pixelFingerprint(gameScene(look, 1)), QLatin1String(c.fingerprint));
    }
}

// Without block pictures the scene consists of squares and lines in whole logical pixels. Its 2x
// drawing must then equal the 1x drawing with each pixel turned into a square of four: a line one
// pixel wide has to become two device pixels wide.
TEST_F(GameDrawingAtEachRatio, SquaresFramesAndLinesCoverWholeLogicalPixels)
{
    look.useBlockPicture = false;
    QImage twice = gameScene(look, 2);
    twice.setDevicePixelRatio(1);
    EXPECT_EQ(twice, enlarged(gameScene(look, 1), 2))
        << "a bevel or frame line drawn thin, or off by a pixel";
}

// Draws one block on its own, stretched from the picture's size to 14 by 14 logical pixels, for
// each built-in style and in the last round for the player's own picture.
TEST_F(GameDrawingAtEachRatio, BlockPicturesAreDrawnAt2xAndStretched)
{
    look.useBlockPicture = true;
    const QImage own = duckPicture().convertToFormat(QImage::Format_RGB32);
    for (int style = 1; style <= BlockStyleCount + 1; ++style) {
        SCOPED_TRACE(style);
        const QImage picture = style <= BlockStyleCount ? blockPicture(style) : own;
        // The picture the stretch should start from: the style's 2x drawing, or for the player's
        // own picture the only one there is.
        const QImage sharp = style <= BlockStyleCount ? blockPicture(style, 2) : own;
        // The look is handed the 1x picture only. It has to find the sharper one by itself when
        // drawing at ratio 2.
        look.setBlockPicture(picture);
        QImage drawn = platform::imageForRatio(QSize(40, 40), 2, QImage::Format_RGB32);
        drawn.fill(Qt::black);
        {
            // The inner block ends the canvas, and its hold on the image, before the image's ratio
            // is changed and its pixels are compared.
            platform::Canvas canvas(&drawn);
            // The four numbers are left, top, right and bottom, with the last two outside the
            // block: 34 - 20 and 24 - 10 give the 14 by 14 of the expected drawing below. The
            // colour must leave no trace, as a picture is used instead.
            drawBlock(canvas, look, 20, 10, 34, 24, 0x3060A0);
        }
        drawn.setDevicePixelRatio(1);
        const QImage direct = drawnDirectly(QSize(40, 40), 2, QImage::Format_RGB32, Qt::black,
            [&](QPainter& p) { p.drawImage(QRect(20, 10, 14, 14), sharp); });
        EXPECT_EQ(drawn, direct);
        // 14 logical pixels at ratio 2 are 28 device pixels. The 2x block is asked for first and
        // the 1x block after it, so a single stored block used for both ratios would give the
        // wrong size.
        EXPECT_EQ(look.stretchedBlock(2).size(), QSize(28, 28));
        EXPECT_EQ(look.stretchedBlock(1).size(), QSize(14, 14)) << "the 1x block is kept apart";
        EXPECT_EQ(look.stretchedBlock(1).devicePixelRatio(), 1.0);
    }
}

// The windows on two screens: each shows the pictures of the screen it is on.
class WindowsOnTwoScreens : public ::testing::Test {
protected:
    // Looks up one screen of each ratio. A fatal failure here makes the test framework skip the
    // test body, so the tests below can use both pointers without asking again.
    void SetUp() override
    {
        plain = screenOfRatio(1);
        dense = screenOfRatio(2);
        ASSERT_TRUE(plain && dense) << "runs on two offscreen screens (ctest sets QT_QPA_PLATFORM)";
    }

    static QImage pixmapOf(const QLabel* label) { return pixels(label->pixmap().toImage()); }
    // Renders the widget as it would appear, at the ratio of the screen it is on. Comparing this
    // with the picture finds a stretch or an offset that the label's pixmap alone would not show.
    static QImage grabbed(QWidget* widget) { return pixels(widget->grab().toImage()); }

    QScreen* plain = nullptr;
    QScreen* dense = nullptr;
};

// The window goes from the 1x screen to the 2x screen and back. The third step matters as much as
// the second, because a window that only ever changes to the finer picture would pass the first
// two.
TEST_F(WindowsOnTwoScreens, TheSplashShowsThePictureOfItsScreen)
{
    SoloSplash splash;
    splash.show();
    auto* label = splash.findChild<QLabel*>(QStringLiteral("ImageSplash"));
    ASSERT_TRUE(label);
    for (QScreen* screen : {plain, dense, plain}) {
        const qreal ratio = screen->devicePixelRatio();
        SCOPED_TRACE(ratio);
        ASSERT_TRUE(moveToScreen(&splash, screen));
        // The logical size must not follow the ratio; only the number of device pixels behind it
        // changes.
        EXPECT_EQ(splash.size(), QSize(357, 239));
        EXPECT_EQ(label->pixmap().devicePixelRatio(), ratio);
        EXPECT_EQ(pixmapOf(label), pixels(splashPicture(ratio)));
        EXPECT_EQ(grabbed(&splash), pixels(splashPicture(ratio))) << "the window shows it as it is";
    }
}

TEST_F(WindowsOnTwoScreens, TheClockRedrawsItsDigitsAndKeepsTheTimeShown)
{
    ClockWindow clock;
    // Replaces the clock's source of time with a fixed text, so a second that passes during the
    // test cannot change the digits.
    clock.timeText = [] { return QStringLiteral("12:34:56"); };
    clock.show();
    clock.showTime();
    // Runs parallel to slotNames: the third entry, 3, belongs to ImageMin1, as in 12:34:56. No
    // digit occurs twice, so two slots exchanged by mistake would be noticed.
    const int shown[] = {1, 2, 3, 4, 5, 6};
    const char* slotNames[]
        = {"ImageHour1", "ImageHour2", "ImageMin1", "ImageMin2", "ImageSec1", "ImageSec2"};
    for (QScreen* screen : {plain, dense, plain}) {
        const qreal ratio = screen->devicePixelRatio();
        SCOPED_TRACE(ratio);
        ASSERT_TRUE(moveToScreen(&clock, screen));
        // Image0 to Image9 hold the ten digit pictures themselves. They have to be renewed with
        // the screen too, not just the six slots that show the time.
        for (int digit = 0; digit < 10; ++digit)
            EXPECT_EQ(pixmapOf(clock.findChild<QLabel*>(QStringLiteral("Image%1").arg(digit))),
                pixels(clockDigitPicture(digit, ratio)))
                << digit;
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(pixmapOf(clock.findChild<QLabel*>(QLatin1String(slotNames[i]))),
                pixels(clockDigitPicture(shown[i], ratio)))
                << slotNames[i];
        for (const char* colon : {"Image10", "Image11"})
            EXPECT_EQ(
                pixmapOf(clock.findChild<QLabel*>(QLatin1String(colon))), pixels(clockColonPicture(ratio)));
        // What the window shows: the first slot's place holds the digit's picture, pixel for pixel.
        const QImage window = grabbed(&clock);
        // Six digits and two colons, each 20 wide and 30 high, make 160 by 30 logical pixels,
        // which is 320 by 60 at ratio 2.
        ASSERT_EQ(window.size(), QSize(160, 30) * ratio);
        EXPECT_EQ(
            window.copy(QRect(QPoint(0, 0), QSize(20, 30) * ratio)), pixels(clockDigitPicture(1, ratio)));
    }
    // The loop ended on the 1x screen, so the new last digit, 7, must appear in its 1x picture.
    // This catches digit pictures left over from the 2x screen.
    clock.timeText = [] { return QStringLiteral("12:34:57"); };
    clock.showTime();
    EXPECT_EQ(
        pixmapOf(clock.findChild<QLabel*>(QStringLiteral("ImageSec2"))), pixels(clockDigitPicture(7, 1)))
        << "a tick after the move shows the picture of the screen";
}

TEST_F(WindowsOnTwoScreens, TheBlockStyleDialogShowsEachStyleAtTheRatio)
{
    BlockStyleDialog dialog(true, nullptr, nullptr);
    dialog.show();
    for (QScreen* screen : {plain, dense, plain}) {
        const qreal ratio = screen->devicePixelRatio();
        SCOPED_TRACE(ratio);
        ASSERT_TRUE(moveToScreen(&dialog, screen));
        for (int style = 1; style <= BlockStyleCount; ++style) {
            auto* label = dialog.findChild<QLabel*>(QStringLiteral("Image%1").arg(style));
            ASSERT_TRUE(label) << style;
            EXPECT_EQ(pixmapOf(label), pixels(blockPicture(style, ratio))) << style;
            // The label stays at 15 by 15 logical pixels on both screens. At ratio 2 the 30 by 30
            // pixmap therefore fits it exactly.
            EXPECT_EQ(label->size(), QSize(15, 15));
            // Shown as drawn, not smoothed by a stretch.
            EXPECT_EQ(grabbed(label), pixels(blockPicture(style, ratio))) << style;
        }
        EXPECT_EQ(
            pixmapOf(dialog.findChild<QLabel*>(QStringLiteral("ImageOther"))), pixels(blockPicture(1, ratio)))
            << "the own picture starts as style 1";
    }
}

TEST_F(WindowsOnTwoScreens, TheBackgroundPictureIsStretchedToTheScreensPixels)
{
    QWidget window;
    window.resize(200, 100);
    // The window is its parent and deletes it, so the test does not.
    auto* background = new BackgroundPicture(&window);
    background->resize(200, 100);
    // Twice the widget's size each way. At ratio 2 each pixel of the photo falls on one pixel of
    // the screen, while at ratio 1 smoothing has to blend black and white neighbours.
    QImage photo(400, 200, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, (x + y) % 2 ? 0xFFFFFF : 0x000000); // detail that only 2x can keep
    background->setPicture(photo);
    window.show();
    for (QScreen* screen : {plain, dense, plain}) {
        const qreal ratio = screen->devicePixelRatio();
        SCOPED_TRACE(ratio);
        ASSERT_TRUE(moveToScreen(&window, screen));
        const QImage shown = grabbed(background);
        ASSERT_EQ(shown.size(), QSize(200, 100) * ratio);
        // The expected picture is scaled once, straight from the photo to the screen's pixels. A
        // background first reduced to 200 by 100 and then enlarged for the 2x screen would have
        // lost the chequered pattern.
        EXPECT_EQ(shown,
            pixels(photo.scaled(QSize(200, 100) * ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    }
}

class GameWindowOnTwoScreens : public testing::SoloWindowFixture { };

// Follows a running game from the 1x screen to the 2x screen and back. The grab taken first is the
// measure for the last step, so nothing but the screen may change in between.
TEST_F(GameWindowOnTwoScreens, TheBoardAndDuckFollowTheScreenAndComeBackUnchanged)
{
    QScreen* plain = screenOfRatio(1);
    QScreen* dense = screenOfRatio(2);
    ASSERT_TRUE(plain && dense) << "runs on two offscreen screens (ctest sets QT_QPA_PLATFORM)";
    makeWindow();
    window->show();
    // Puts the window on the 1x screen whichever one it opened on, as the picture kept in before
    // has to be a 1x picture.
    ASSERT_TRUE(moveToScreen(window, plain));
    start(BarShape, SquareShape);
    waitForWholePicture();
    ASSERT_TRUE(command("MenuPause")) << "the piece stays where it is while the screens change";
    auto* box = control<BufferedPaintBox>("PaintBox");
    auto* duck = control<QLabel>("DuckImage");
    const QImage before = box->grab().toImage();
    EXPECT_EQ(before.size(), box->size());

    ASSERT_TRUE(moveToScreen(window, dense));
    QImage shown = box->grab().toImage();
    // Two separate checks: the buffer has to be made anew at ratio 2, and what the box shows has
    // to be that buffer pixel for pixel, not a stretched older one.
    EXPECT_EQ(box->buffer().devicePixelRatio(), 2.0);
    EXPECT_EQ(shown.size(), box->size() * 2);
    EXPECT_EQ(pixels(shown), pixels(box->buffer())) << "the box shows its picture as drawn";
    EXPECT_EQ(pixels(duck->pixmap().toImage()), pixels(duckPicture(2)));

    ASSERT_TRUE(moveToScreen(window, plain));
    shown = box->grab().toImage();
    EXPECT_EQ(box->buffer().devicePixelRatio(), 1.0);
    // Compared without a change of format or ratio, since both pictures were grabbed from the same
    // box on the same screen.
    EXPECT_EQ(shown, before) << "back on the 1x screen, every pixel as before";
    EXPECT_EQ(duck->pixmap().toImage(), duckPicture());
}

TEST(TrayIconAt2x, HoldsThePictureDrawnAtEachRatio)
{
    const QIcon icon = analyserTrayIcon();
    EXPECT_EQ(icon.pixmap(QSize(32, 32), 1.0).toImage(), analyserTrayPicture());
    // The size asked for is logical, so ratio 2 must give 64 by 64 pixels. An icon holding only
    // the 32 by 32 picture could not equal the one drawn at 2x below.
    const QPixmap twice = icon.pixmap(QSize(32, 32), 2.0);
    EXPECT_EQ(twice.size(), QSize(64, 64));
    EXPECT_EQ(twice.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), analyserTrayPicture(2));
}

} // namespace
} // namespace solo
