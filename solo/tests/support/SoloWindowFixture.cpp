/*
 * Builds a game with its window, drives it through menu commands, key events and direct changes of
 * its saved fields, and takes it down after each test. makeWindow must run before any helper that
 * touches the game. The game owns the window and the random generator; the fixture keeps plain
 * pointers to both, which are good only while that game lives.
 */
#include "solo/tests/support/SoloWindowFixture.h"

#include "platform/core/Application.h"
#include "platform/menus/MenuCommands.h"
#include "platform/testing/TestSupport.h"
#include "solo/BufferedPaintBox.h"
#include "solo/tests/support/TestFiles.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>

namespace solo::testing {

void SoloWindowFixture::TearDown()
{
    // The game ends before the dialog counts are read, so whatever its destruction opens is
    // counted too.
    dropWindow();
    testing_support::messageBoxes().clear();
    EXPECT_EQ(dialogs.unexpected + dialogs.leftOpen, 0)
        << "dialogs: " << dialogs.titles.join(u',').toStdString();
}

void SoloWindowFixture::dropWindow()
{
    window = nullptr;
    solo.reset();
}

void SoloWindowFixture::makeWindow(BricksoloOptions options)
{
    // The old game goes before the new one is built, so two never share the folder and the
    // registry store.
    dropWindow();
    auto scripted = std::make_unique<ScriptedRandom>();
    // The pointer is taken before the generator is moved into the options, so that tests can still
    // push shapes.
    random = scripted.get();
    options.showSplash = false;
    options.random = std::move(scripted);
    if (options.programFolder.isEmpty())
        options.programFolder = programFolder();
    testing_support::messageBoxes().clear();
    solo = std::make_unique<Bricksolo>(std::move(options));
    window = &solo->window();
}

void SoloWindowFixture::makeWindowWithMusic(const QString& music)
{
    const QString musicPath = music.isEmpty() ? path("none.mid") : music;
    writeFile(path("game.ini"), "[Setting]\r\nDefaultMusic=" + QFile::encodeName(musicPath) + "\r\n");
    makeWindow();
}

QAction* SoloWindowFixture::action(const char* name) const
{
    return control<QAction>(name);
}

bool SoloWindowFixture::command(const char* name) const
{
    QAction* item = action(name);
    if (!item || !item->isEnabled())
        return false;
    // True means the command ran, even when it ended in an error box.
    platform::reportErrors([item] { platform::invokeCommand(item); });
    return true;
}

void SoloWindowFixture::pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) const
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(window, &event);
}

void SoloWindowFixture::start(int first, int next)
{
    // The shapes must be queued before the command, which draws the first two pieces.
    random->pushShapes({first, next});
    command("MenuStart");
}

void SoloWindowFixture::arrange(const std::function<void(SoloProgress&)>& change)
{
    // This is a copy, so the change reaches the game only through restoreProgress.
    SoloProgress progress = game().progress();
    change(progress);
    game().restoreProgress(progress);
}

void SoloWindowFixture::fillRowsExcept(int firstRow, int lastRow, int column)
{
    // Both rows are included: (18, 19, 4) fills rows 18 and 19 but leaves column 4 as it was.
    arrange([&](SoloProgress& p) {
        for (int row = firstRow; row <= lastRow; ++row)
            for (int c = FirstPlayColumn; c <= LastPlayColumn; ++c)
                if (c != column)
                    p.board.at(c, row) = Cell {true, 0x101010};
    });
}

void SoloWindowFixture::setScores(std::int32_t score, std::int32_t levelScore)
{
    arrange([=](SoloProgress& p) {
        p.score = score;
        p.levelScore = levelScore;
    });
}

void SoloWindowFixture::waitForWholePicture() const
{
    auto* box = control<BufferedPaintBox>("PaintBox");
    int wholeRepaints = 0;
    const std::function<void()> repaint = box->onPaint;
    box->onPaint = [&wholeRepaints, repaint] {
        ++wholeRepaints;
        repaint();
    };
    const bool painted = testing_support::waitUntil([&] { return wholeRepaints > 0; });
    // The counting handler refers to a local variable, so the old one is put back before the
    // assertion can return.
    box->onPaint = repaint;
    ASSERT_TRUE(painted) << "the window's first repaint";
}

int SoloWindowFixture::fallUntilBlocked()
{
    int moved = 0;
    // A blocked piece gets no further tick here, so landing it is left to the test.
    for (; game().pieceCanFall(); ++moved)
        window->gravityTick();
    return moved;
}

} // namespace solo::testing
