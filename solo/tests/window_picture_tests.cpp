// What the window draws of the game: only the squares a move changes, new pieces unseen until
// they move, cleared rows and the deciding piece at once, and the default colours.
#include "platform/keys/VirtualKeys.h"
#include "solo/BufferedPaintBox.h"
#include "solo/GameDrawing.h"
#include "solo/tests/WindowTest.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace solo {
namespace {

using platform::MsgResult;
using testing::expectState;
using testing::Falling;
using testing::IdleAfterGameOver;
using testing::IdleBeforeFirstGame;
using testing::LandingPending;
using testing::MenuState;
using testing::Paused;
using testing::WindowTest;
using testing_support::messageBoxes;

// A new piece enters unseen: the back buffer shows it only once it has moved.
TEST_F(WindowTest, NewPieceShowsOnlyAtItsFirstMove)
{
    waitForWholePicture();
    const QImage& buffer = control<BufferedPaintBox>("PaintBox")->buffer();
    const TColor playfield = solo->settings().playfieldColor;
    const auto cellColor = [&buffer](int column, int row) {
        return platform::fromQColor(buffer.pixelColor(cellPixelX(column) + 7, cellPixelY(row) + 7));
    };
    start(SquareShape, SquareShape); // cells (10..11, 1..2) at entry
    EXPECT_EQ(cellColor(10, 1), playfield) << "the first piece is not drawn at the start";
    EXPECT_EQ(cellColor(11, 2), playfield);
    window->gravityTick();
    EXPECT_NE(cellColor(10, 3), playfield) << "drawn at its first move";
    EXPECT_EQ(cellColor(10, 1), playfield);

    window->handleGameKey(keys().drop);
    EXPECT_EQ(game().position(), (PiecePlace {10, 1}));
    EXPECT_EQ(cellColor(10, 1), playfield) << "the next piece is not drawn at the landing";
    EXPECT_EQ(cellColor(11, 2), playfield);
    window->handleGameKey(keys().left);
    EXPECT_NE(cellColor(9, 1), playfield) << "a sideways move draws it in row 1";
    EXPECT_NE(cellColor(10, 2), playfield);
    EXPECT_EQ(cellColor(11, 1), playfield);
}

// Cleared rows, the landed piece among them, leave the picture at once.
TEST_F(WindowTest, ClearedRowsAreRedrawnInThePicture)
{
    waitForWholePicture();
    const QImage& buffer = control<BufferedPaintBox>("PaintBox")->buffer();
    const TColor playfield = solo->settings().playfieldColor;
    const auto cellColor = [&buffer](int column, int row) {
        return platform::fromQColor(buffer.pixelColor(cellPixelX(column) + 7, cellPixelY(row) + 7));
    };
    start(BarShape, SquareShape);
    fillRowsExcept(24, 27, 11);
    window->gravityTick(); // shows the bar
    window->handleGameKey(keys().drop);
    EXPECT_EQ(game().score(), 1600 + 15);
    for (int row = 24; row <= 27; ++row) {
        EXPECT_EQ(cellColor(5, row), playfield) << row;
        EXPECT_EQ(cellColor(11, row), playfield) << row;
    }
}

// The piece that ends the game stays on screen with the stack, also when it never moved: it is
// in the picture before the game-over box opens.
TEST_F(WindowTest, DecidingPieceIsDrawnBeforeTheGameOverBox)
{
    struct Case {
        const char* what;
        int shape;
        std::vector<std::pair<int, int>> cells; // grid cells the piece covers at the entry
    };
    const Case cases[] = {
        {"a square that never moved", SquareShape, {{10, 1}, {11, 1}, {10, 2}, {11, 2}}},
        {"an upright bar", BarShape, {{11, 1}, {11, 2}, {11, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        makeWindow();
        waitForWholePicture();
        const QImage& buffer = control<BufferedPaintBox>("PaintBox")->buffer();
        const TColor playfield = solo->settings().playfieldColor;
        start(c.shape, SquareShape);
        arrange([](SoloProgress& p) { p.board.at(11, 5).filled = true; }); // holds both pieces up
        std::vector<TColor> atTheBox;
        messageBoxes().answer = [&](const platform::MessageBoxRequest&) {
            for (auto [column, row] : c.cells)
                atTheBox.push_back(
                    platform::fromQColor(buffer.pixelColor(cellPixelX(column) + 7, cellPixelY(row) + 7)));
            return MsgResult::Ok;
        };
        window->landPiece();
        ASSERT_EQ(atTheBox.size(), c.cells.size()) << "the game-over box was shown";
        for (std::size_t i = 0; i < c.cells.size(); ++i)
            EXPECT_NE(atTheBox[i], playfield) << "cell " << c.cells[i].first << ", " << c.cells[i].second;
        messageBoxes().answer = nullptr;
    }
}

// A refused turn changes neither the piece nor the picture.
TEST_F(WindowTest, RefusedTurnLeavesThePictureAlone)
{
    struct Case {
        const char* what;
        int shape;
        int key; // moves the piece to the place where it cannot turn
    };
    const Case cases[] = {
        {"upright bar in column 17", BarShape, platform::vk::Right},
        {"upright bar in column 4", BarShape, platform::vk::Left},
        {"the square, with room to turn", SquareShape, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        makeWindow();
        start(c.shape, SquareShape);
        window->gravityTick();
        for (int i = 0; i < 10 && c.key != 0; ++i)
            window->handleGameKey(c.key);
        const QImage before = control<BufferedPaintBox>("PaintBox")->buffer().copy();
        const PieceMatrix pieceBefore = game().piece();
        window->handleGameKey(keys().turn);
        EXPECT_EQ(control<BufferedPaintBox>("PaintBox")->buffer(), before);
        EXPECT_EQ(game().piece(), pieceBefore);
    }
}

TEST_F(WindowTest, DefaultColoursOfTheMemoAndTheLabels)
{
    const auto color = [](const QWidget* widget, QPalette::ColorRole role) {
        return platform::fromQColor(widget->palette().color(role));
    };
    const QPlainTextEdit* memo = control<QPlainTextEdit>("MemoShow");
    EXPECT_EQ(color(memo, QPalette::Base), 0x404000u);
    EXPECT_EQ(color(memo, QPalette::Text), 0x8080C0u);
    for (const QLabel* label : {label("LabelMess"), label("LabelUsage"), label("LabelScore")}) {
        SCOPED_TRACE(label->objectName().toStdString());
        EXPECT_EQ(color(label, QPalette::Window), 0x000000u);
        EXPECT_EQ(color(label, QPalette::WindowText), 0x00FFFFu);
    }
}

} // namespace
} // namespace solo
