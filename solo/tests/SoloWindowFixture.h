#pragma once
// The window a window test drives: made without the splash, with a scripted random generator, a
// program folder (game.ini, Sound/) and a registry store of the test's own, and the helpers the
// window tests share.
#include "platform/menus/MenuCommands.h"
#include "solo/SoloWindow.h"
#include "solo/tests/ScriptedRandom.h"
#include "solo/tests/TemporaryRegistry.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace solo::testing {

class SoloWindowFixture : public ::testing::Test {
public:
    QString programFolder() const { return program.path() + QLatin1Char('/'); }

    // A new window in place of the old. The splash and the random generator are the test's;
    // without a program folder of its own the window takes the fixture's.
    void makeWindow(SoloWindowOptions options = {})
    {
        window.reset();
        auto scripted = std::make_unique<ScriptedRandom>();
        random = scripted.get();
        options.showSplash = false;
        options.random = std::move(scripted);
        if (options.programFolder.isEmpty())
            options.programFolder = programFolder();
        window = std::make_unique<SoloWindow>(std::move(options));
    }

    template<class T> T* control(const char* name) const
    {
        T* found = window->findChild<T*>(QLatin1String(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    QAction* action(const char* name) const { return control<QAction>(name); }
    // The menu command as the player chooses it: nothing while it is disabled.
    bool command(const char* name) const { return platform::invokeCommand(action(name)); }
    SoloGame& game() const { return window->game(); }

    // A short silent wave file, a music file the window can play.
    static void writeShortWave(const QString& path)
    {
        constexpr quint32 rate = 8000, samples = 800; // 0.1 s, 16-bit mono
        QByteArray bytes;
        const auto u32 = [&](quint32 v) {
            for (int i = 0; i < 4; ++i)
                bytes.append(char((v >> (8 * i)) & 0xFF));
        };
        const auto u16 = [&](quint16 v) {
            bytes.append(char(v & 0xFF));
            bytes.append(char(v >> 8));
        };
        bytes.append("RIFF");
        u32(36 + samples * 2);
        bytes.append("WAVEfmt ");
        u32(16);
        u16(1);
        u16(1);
        u32(rate);
        u32(rate * 2);
        u16(2);
        u16(16);
        bytes.append("data");
        u32(samples * 2);
        bytes.append(QByteArray(int(samples * 2), '\0'));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(bytes);
    }

    // Starts a game whose first piece is `first` and next piece `next`.
    void start(int first = SquareShape, int next = SquareShape)
    {
        random->pushShapes({first, next});
        command("MenuStart");
    }

    QTemporaryDir program;
    TemporaryRegistry registry;
    ScriptedRandom* random = nullptr;
    std::unique_ptr<SoloWindow> window; // last: it goes before the folder and the store
};

} // namespace solo::testing
