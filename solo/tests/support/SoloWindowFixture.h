#pragma once
// The game a window test drives, made one way for every test: without the splash, with a
// scripted random generator, and with a program folder (game.ini, Sound/) and a registry store
// of the test's own. The dialogs a test opens are answered by `dialogs`; one it did not expect
// fails the test instead of waiting.
#include "solo/Bricksolo.h"
#include "solo/SoloWindow.h"
#include "solo/tests/DialogScript.h"
#include "solo/tests/ScriptedRandom.h"
#include "solo/tests/TemporaryRegistry.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

class QAction;

namespace solo::testing {

class SoloWindowFixture : public ::testing::Test {
public:
    void TearDown() override;

    QString programFolder() const { return program.path() + QLatin1Char('/'); }
    // A file in the program folder.
    QString path(const char* name) const { return program.filePath(QLatin1String(name)); }

    // A new game and window in place of the old; the box log then holds what its start-up
    // showed. Without a program folder of its own the game takes the fixture's.
    void makeWindow(BricksoloOptions options = {});
    // The same, with game.ini naming this music file (empty: one that is not there).
    void makeWindowWithMusic(const QString& music);
    // Ends the game without closing its window: nothing is asked or written.
    void dropWindow();

    template<class T> T* control(const char* name) const
    {
        T* found = window->findChild<T*>(QLatin1String(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    QAction* action(const char* name) const;
    // The menu command as the player chooses it: nothing while it is disabled, and an error it
    // throws goes to the standard error box as from the event loop. False when disabled.
    bool command(const char* name) const;
    SoloGame& game() const { return solo->game(); }
    bool closesWithoutAsking() const { return !solo->closeQuestion().asks(); }
    // A key event sent to the window, as a key press reaches it.
    void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const;
    // Starts a game whose first piece is `first` and next piece `next`.
    void start(int first = SquareShape, int next = SquareShape);

    // Changes the game's saved-game fields (grid, score, level) in place.
    void arrange(const std::function<void(SoloProgress&)>& change);
    // Fills the rows completely except the given column.
    void fillRowsExcept(int firstRow, int lastRow, int column);
    void setScores(std::int32_t score, std::int32_t levelScore);
    // Ticks gravity until the falling piece is blocked; returns the ticks that moved it.
    int fallUntilBlocked();
    // Waits (bounded) for the paint box's first whole repaint, which draws the falling piece: a
    // test that looks at what the game draws afterwards must not have it painted over.
    void waitForWholePicture() const;

    QTemporaryDir program;
    TemporaryRegistry registry;
    DialogScript dialogs;
    ScriptedRandom* random = nullptr;
    std::unique_ptr<Bricksolo> solo; // last: it goes before the folder and the store
    SoloWindow* window = nullptr; // solo's
};

} // namespace solo::testing
