// A saved-game record from anywhere: any 4812 bytes load into a game that plays on inside its
// grid and its shape table, whatever is played; the bytes after the record choose the moves.
#include "fuzz/FuzzCheck.h"
#include "solo/SaveRecord.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

using namespace solo;

namespace {

// Deterministic draws, so a crash replays.
class FuzzRandom final : public GameRandom {
public:
    void reseed() override { }
    int uniform(int range) override
    {
        state_ = state_ * 6364136223846793005u + 1442695040888963407u;
        return range <= 1 ? 0 : int((state_ >> 33) % std::uint64_t(range));
    }

private:
    std::uint64_t state_ = 1;
};

bool frameIntact(const Board& board)
{
    for (int column = 1; column <= BoardColumns; ++column)
        for (int row = 1; row <= BoardRows; ++row) {
            const bool wall = column < FirstPlayColumn || column > LastPlayColumn;
            const bool floor = row > LastPlayRow;
            if ((wall || floor) && board.at(column, row).filled != (wall != floor))
                return false;
        }
    return true;
}

void checkPlayable(const SoloGame& game)
{
    FUZZ_CHECK(game.nextShape() >= 1 && game.nextShape() <= ShapeCount);
    FUZZ_CHECK(game.shape() >= 1 && game.shape() <= ShapeCount);
    const PiecePlace at = game.position();
    FUZZ_CHECK(at.x >= 1 && at.x <= BoardColumns && at.y >= 1 && at.y <= BoardRows);
    FUZZ_CHECK(frameIntact(game.board()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    SaveRecord record {};
    std::memcpy(record.data(), data, std::min(size, record.size()));
    const SoloProgress stored = decodeSaveRecord(record);
    // The record's own bytes survive a load and a save, but for the normalised flags and bytes 2..3.
    const SaveRecord again = encodeSaveRecord(stored);
    FUZZ_CHECK(decodeSaveRecord(again).board == stored.board);
    FUZZ_CHECK(again[0] == record[0] && again[1] == record[1]);
    FUZZ_CHECK(std::equal(record.begin() + 4, record.begin() + 12, again.begin() + 4));

    // As the window loads: start, pause, put the record in, continue.
    FuzzRandom random;
    SoloGame game(random);
    game.start();
    game.pause();
    game.restoreProgress(stored);
    game.resume();
    checkPlayable(game);
    FUZZ_CHECK(game.level() == stored.level && game.score() == stored.score);

    const std::uint8_t* moves = data + std::min(size, record.size());
    const std::size_t moveCount = size - std::min(size, record.size());
    for (std::size_t i = 0; i < 4000 && game.isRunning(); ++i) {
        // Without moves of its own the game falls and drops until it ends.
        const std::uint8_t move = moveCount ? moves[i % moveCount] : std::uint8_t(i % 2 ? 5 : 0);
        switch (move % 8) {
        case 0:
            game.tick();
            break;
        case 1:
            game.keyPressed(SoloAction::Left);
            break;
        case 2:
            game.keyPressed(SoloAction::Right);
            break;
        case 3:
            game.keyPressed(SoloAction::Turn);
            break;
        case 4:
            game.keyPressed(SoloAction::Down);
            break;
        case 5:
            game.keyPressed(SoloAction::Drop);
            break;
        case 6:
            if (game.landingPending())
                game.land();
            break;
        default:
            game.keyPressed(std::nullopt);
            break;
        }
        checkPlayable(game);
    }
    return 0;
}
