#pragma once
// A game window whose music is a short tone of our own, played on the silent output; the tray,
// the clock and the music device are found by their names.
#include "assets/synth/Synth.h"
#include "platform/media/MediaDevice.h"
#include "platform/menus/MenuCommands.h"
#include "platform/testing/TestSupport.h"
#include "solo/SoloWindow.h"
#include "solo/clock/ClockWindow.h"
#include "solo/tests/DialogScript.h"
#include "solo/tests/ScriptedRandom.h"
#include "solo/tests/TemporaryRegistry.h"
#include "solo/tray/SysTray.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace solo::testing {

class MusicWindowFixture : public ::testing::Test {
protected:
    void TearDown() override
    {
        window.reset();
        testing_support::messageBoxes().clear();
        EXPECT_EQ(dialogs.unexpected + dialogs.leftOpen, 0);
    }

    QString path(const char* name) const { return folder.filePath(QLatin1String(name)); }

    // A sine tone of that length as a wave file in the folder.
    QString writeTone(const char* name, double seconds) const
    {
        synth::Buffer tone;
        synth::addTone(tone, 0, seconds, 440, 440, synth::Wave::Sine, 0.4, 0.002, 0.002);
        synth::writeFile(QFile::encodeName(path(name)).toStdString(), synth::waveBytes(tone));
        return path(name);
    }
    // A file that is there but holds no sound a device can play.
    QString writeUnplayable(const char* name) const
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, '\x5a'));
        return path(name);
    }

    // Starts the window with that music file in its settings (none: a file that is not there).
    void makeWindow(const QString& music = QString())
    {
        window.reset();
        QFile ini(path("game.ini"));
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
        const QString musicPath = music.isEmpty() ? path("none.mid") : music;
        ini.write("[Setting]\r\nDefaultMusic=" + QFile::encodeName(musicPath) + "\r\n");
        ini.close();
        auto scripted = std::make_unique<ScriptedRandom>();
        random = scripted.get();
        SoloWindowOptions options;
        options.showSplash = false;
        options.random = std::move(scripted);
        options.programFolder = folder.path() + QLatin1Char('/');
        testing_support::messageBoxes().clear();
        window = std::make_unique<SoloWindow>(std::move(options));
    }

    QAction* action(const char* name) const
    {
        auto* found = window->findChild<QAction*>(QLatin1String(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    bool trigger(const char* name) const { return platform::invokeCommand(action(name)); }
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
    void press(Qt::Key key) const { QTest::keyClick(window.get(), key); }
    void startGame()
    {
        random->pushShapes({SquareShape, SquareShape});
        trigger("MenuStart");
    }
    // F9 as its menu item runs it: the item turns its check mark over, then the clock follows.
    void toggleClock() const { trigger("MenuShowClock"); }

    QTemporaryDir folder;
    TemporaryRegistry registry;
    DialogScript dialogs;
    ScriptedRandom* random = nullptr;
    std::unique_ptr<SoloWindow> window;
};

} // namespace solo::testing
