/*
 * Builds the bytes of a slot file from saved-game fields and compares a running game with such
 * fields.
 */
#include "solo/tests/support/SavedProgress.h"

#include "solo/SaveRecord.h"

#include <gtest/gtest.h>

namespace solo::testing {

QByteArray saveFileBytes(const SoloProgress& progress)
{
    const SaveRecord r = encodeSaveRecord(progress);
    return QByteArray(reinterpret_cast<const char*>(r.data()), qsizetype(r.size()));
}

void expectProgress(const SoloGame& game, const SoloProgress& expected)
{
    const SoloProgress p = game.progress();
    // Each check is an EXPECT, so one run reports all the fields that differ.
    EXPECT_EQ(p.nextShape, expected.nextShape);
    EXPECT_EQ(p.level, expected.level);
    EXPECT_EQ(p.score, expected.score);
    EXPECT_EQ(p.levelScore, expected.levelScore);
    EXPECT_TRUE(p.board == expected.board);
}

} // namespace solo::testing
