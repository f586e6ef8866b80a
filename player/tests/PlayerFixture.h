/*
 * Gives each test its own player. SetUp creates the folders and points the environment at them,
 * and must have run before makePlayer or makeForm builds a Tunedeck from options(). Tests put list
 * files in place with writeProgramFile before building the player, then read the results back with
 * programFile. Messages gather in a record shared by the whole process, which SetUp empties and
 * errorTexts reads.
 */
#pragma once
// The whole player in a private world: its own program folder, registry store, XDG folders and
// copy-data socket, all under one temporary folder, and a scripted file picker.
#include "FakePicker.h"

#include "player/PlayerWindow.h"
#include "player/Tunedeck.h"

#include "platform/testing/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace player_test {

class PlayerFixture : public ::testing::Test {
protected:
    QTemporaryDir root;
    FakePicker picker;

    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        for (const char* sub : {"program", "data", "config", "run", "tracks"})
            QDir(root.path()).mkpath(QLatin1String(sub));
        // These variables belong to the whole process, so they are set before a player is built
        // and replaced by the next test's SetUp.
        qputenv("SUITE_REGISTRY_FILE", (root.path() + QStringLiteral("/registry.reg")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", path("data").toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", path("config").toLocal8Bit());
        qputenv("XDG_RUNTIME_DIR", path("run").toLocal8Bit());
        testing_support::messageBoxes().clear();
    }

    QString path(const QString& sub) const { return root.path() + QLatin1Char('/') + sub; }
    // The trailing slash is needed: the file helpers append bare names to this string.
    QString programFolder() const { return path(QStringLiteral("program")) + QLatin1Char('/'); }

    player::PlayerOptions options(const QStringList& arguments = {}, player::MediaControl* media = nullptr)
    {
        player::PlayerOptions o;
        o.programFolder = programFolder();
        o.executable = QStringLiteral("/opt/tune deck/tunedeck");
        // The program name comes first, as in argv, so the given arguments start at index 1.
        o.arguments = QStringList {QStringLiteral("tunedeck")} + arguments;
        o.copyDataName = player::copyDataSocketName();
        o.media = media;
        // The player gets a pointer to the fixture's picker, so it must be gone before the fixture
        // is.
        o.filePicker = &picker;
        return o;
    }

    std::unique_ptr<player::Tunedeck> makePlayer(
        const QStringList& arguments = {}, player::MediaControl* media = nullptr)
    {
        return std::make_unique<player::Tunedeck>(options(arguments, media));
    }
    // The older name, still used by the registration tests.
    std::unique_ptr<player::Tunedeck> makeForm(
        const QStringList& arguments = {}, player::MediaControl* media = nullptr)
    {
        return makePlayer(arguments, media);
    }

    void writeProgramFile(const char* name, const QByteArray& bytes)
    {
        QFile f(programFolder() + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QByteArray programFile(const char* name) const
    {
        QFile f(programFolder() + QLatin1String(name));
        // The marker keeps an absent or unreadable file apart from an empty one, which gives an
        // empty array.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    static QStringList errorTexts()
    {
        QStringList texts;
        for (const auto& box : testing_support::messageBoxes().shown)
            texts << box.text;
        return texts;
    }
};

} // namespace player_test
