#pragma once
// A game window whose music is a short tone of our own, played on the silent output; the tray,
// the clock and the music device are found by their names.
#include "platform/media/MediaDevice.h"
#include "platform/menus/MenuCommands.h"
#include "platform/testing/TestSupport.h"
#include "solo/clock/ClockWindow.h"
#include "solo/tests/support/SoloWindowFixture.h"
#include "solo/tests/support/TestFiles.h"
#include "solo/tray/SysTray.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QTest>

namespace solo::testing {

class MusicWindowFixture : public SoloWindowFixture {
protected:
    // A sine tone of that length as a wave file in the program folder.
    QString writeTone(const char* name, double seconds) const
    {
        testing::writeTone(path(name), seconds);
        return path(name);
    }
    // A file that is there but holds no sound a device can play.
    QString writeUnplayable(const char* name) const
    {
        writeFile(path(name), QByteArray(4096, '\x5a'));
        return path(name);
    }
    // Starts the window with that music file in its settings (none: a file that is not there).
    void makeWindow(const QString& music = QString()) { makeWindowWithMusic(music); }

    bool trigger(const char* name) const { return command(name); }
    // The music device; a new file (or the same one after a stop) gets a new one.
    platform::MediaDevice* audio() const
    {
        return window->findChild<platform::MediaDevice*>(QStringLiteral("Audio"));
    }
    platform::MediaMode musicMode() const { return audio()->Mode(); }
    SysTray* tray() const { return window->findChild<SysTray*>(QStringLiteral("SysTray")); }
    ClockWindow* clock() const
    {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<ClockWindow*>(top); found && found->objectName() == u"ClockForm")
                return found;
        return nullptr;
    }
    // A key pressed while the game window has the focus, through Qt's shortcut handling.
    void press(Qt::Key key) const { QTest::keyClick(window, key); }
    void startGame() { start(); }
    // F9 as its menu item runs it: the item turns its check mark over, then the clock follows.
    void toggleClock() const { trigger("MenuShowClock"); }
};

} // namespace solo::testing
