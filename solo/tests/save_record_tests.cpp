// The saved-game record byte by byte, and what a record from outside may and may not change.
#include "solo/SaveRecord.h"
#include "solo/tests/ScriptedRandom.h"

#include <gtest/gtest.h>

namespace solo {
namespace {

std::uint32_t le32(const SaveRecord& r, std::size_t at)
{
    return std::uint32_t(r[at]) | std::uint32_t(r[at + 1]) << 8 | std::uint32_t(r[at + 2]) << 16
        | std::uint32_t(r[at + 3]) << 24;
}

std::size_t cellAt(int column, int row)
{
    return 12 + std::size_t((column - 1) * 30 + (row - 1)) * 8;
}

SoloProgress walledProgress()
{
    SoloProgress p;
    buildWalledBoard(p.board);
    return p;
}

TEST(SaveRecordTest, LayoutOfTheFields)
{
    SoloProgress p = walledProgress();
    p.nextShape = 6;
    p.level = 300; // stored as its low 8 bits
    p.score = -2;
    p.levelScore = 0x01020304;
    p.board.at(5, 20) = Cell {true, 0x00ABCDEF};
    p.board.at(20, 30).color = 0x11223344; // an empty corner cell keeps its colour
    const SaveRecord r = encodeSaveRecord(p);
    EXPECT_EQ(r.size(), 4812u);
    EXPECT_EQ(r[0], 6);
    EXPECT_EQ(r[1], 44);
    EXPECT_EQ(r[2], 0);
    EXPECT_EQ(r[3], 0);
    EXPECT_EQ(le32(r, 4), 0xFFFFFFFEu);
    EXPECT_EQ(le32(r, 8), 0x01020304u);
    struct Expected {
        int column, row;
        std::uint8_t flag;
        std::uint32_t color;
    };
    const Expected cells[] = {
        {1, 1, 1, WallColor}, // column 1 row 1 comes first
        {5, 20, 1, 0x00ABCDEF}, {4, 28, 1, WallColor}, // floor
        {4, 27, 0, 0}, {20, 30, 0, 0x11223344}, // the last cell
    };
    for (const Expected& e : cells) {
        SCOPED_TRACE(::testing::Message() << "cell " << e.column << ", " << e.row);
        const std::size_t at = cellAt(e.column, e.row);
        EXPECT_EQ(r[at], e.flag);
        EXPECT_EQ(r[at + 1] | r[at + 2] | r[at + 3], 0);
        EXPECT_EQ(le32(r, at + 4), e.color);
    }
    EXPECT_EQ(cellAt(20, 30) + 8, r.size());

    const SoloProgress back = decodeSaveRecord(r);
    EXPECT_EQ(back.nextShape, 6);
    EXPECT_EQ(back.level, 44);
    EXPECT_EQ(back.score, -2);
    EXPECT_EQ(back.levelScore, 0x01020304);
    EXPECT_EQ(back.board, p.board);
}

// Reserved bytes and colours go through a load and a save as they stood; bytes 2..3 do not.
TEST(SaveRecordTest, ReservedBytesAreCopiedAsTheyStand)
{
    SaveRecord r = encodeSaveRecord(walledProgress());
    r[2] = 0x55;
    r[3] = 0x66;
    r[cellAt(7, 9)] = 2; // any flag but 0 is a block
    r[cellAt(7, 9) + 1] = 0xAA;
    r[cellAt(7, 9) + 3] = 0xBB;
    r[cellAt(7, 10) + 2] = 0xCC;
    const SoloProgress p = decodeSaveRecord(r);
    EXPECT_TRUE(p.board.at(7, 9).filled);
    EXPECT_FALSE(p.board.at(7, 10).filled);
    SaveRecord expected = r;
    expected[2] = expected[3] = 0;
    expected[cellAt(7, 9)] = 1;
    EXPECT_EQ(encodeSaveRecord(p), expected);
}

// A record from outside never lets play leave the grid or the shape table: the frame comes back
// and the next shape is drawn again; the rest is taken as it is.
TEST(SaveRecordTest, LoadedRecordsAreRepaired)
{
    struct Case {
        const char* what;
        std::uint8_t nextShape;
        bool emptyGrid; // a save made before the first game
        bool cornersFilled;
        int nextShapeAfter;
    };
    const Case cases[] = {
        {"a save from before the first game", 3, true, false, 3},
        {"next shape 0", 0, false, false, 5},
        {"next shape 8", 8, false, false, 5},
        {"next shape 255 and filled corners", 255, false, true, 5},
        {"a plain record", 7, false, false, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SoloProgress stored = walledProgress();
        if (c.emptyGrid)
            stored.board = Board {};
        if (c.cornersFilled)
            stored.board.at(1, 30).filled = stored.board.at(20, 28).filled = true;
        stored.board.at(9, 27) = Cell {true, 0xFF123456}; // any colour, also with the top byte set
        SaveRecord bytes = encodeSaveRecord(stored);
        bytes[0] = c.nextShape;

        testing::ScriptedRandom random({1, 1, 1, 5}); // built, started, then the redraw
        SoloGame game(random);
        game.start();
        game.restoreProgress(decodeSaveRecord(bytes));
        EXPECT_EQ(game.nextShape(), c.nextShapeAfter);
        Board frame;
        buildWalledBoard(frame);
        for (int column = 1; column <= BoardColumns; ++column) {
            for (int row = 1; row <= BoardRows; ++row) {
                const bool isFrame = column < FirstPlayColumn || column > LastPlayColumn || row > LastPlayRow;
                if (isFrame) {
                    EXPECT_EQ(game.board().at(column, row).filled, frame.at(column, row).filled)
                        << column << ", " << row;
                }
            }
        }
        EXPECT_EQ(game.board().at(9, 27), (Cell {true, 0xFF123456}));
        // Play goes on to its end inside the grid.
        int landings = 0;
        while (game.phase() == SoloGame::Phase::Running && landings < 200) {
            if (game.keyPressed(SoloAction::Drop).landing)
                ++landings;
        }
        EXPECT_EQ(game.phase(), SoloGame::Phase::Idle);
    }
}

TEST(SaveRecordTest, ScoresWrapAroundInsteadOfOverflowing)
{
    testing::ScriptedRandom random;
    SoloGame game(random);
    game.start();
    SoloProgress p = game.progress();
    p.score = 2147483647 - 5;
    p.levelScore = 2147483647;
    game.restoreProgress(p);
    game.keyPressed(SoloAction::Drop);
    EXPECT_EQ(game.score(), -2147483648 + 9);
    EXPECT_EQ(game.levelScore(), -2147483648 + 14) << "wrapped below the level-up threshold";
    EXPECT_EQ(game.level(), 1);
}

} // namespace
} // namespace solo
