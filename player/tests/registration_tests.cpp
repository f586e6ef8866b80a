// File-type registration in the registry store and, on this desktop, the XDG opener files.
#include "FakeMedia.h"
#include "PlayerFixture.h"

#include "player/FileTypes.h"

#include "platform/core/Error.h"
#include "platform/registry/Registry.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <functional>
#include <vector>

namespace {

using player_test::PlayerFixture;

// Checks file-type registration by its traces: default values read back from the registry store,
// and the files written under the test's own folder. A test calls a registering function directly,
// or starts a whole player through makeForm, and then compares key by key. The readers turn
// absence into a marker text, so a missing key or file shows up as a plain mismatch and can also
// be expected. Calls within a test share one store, which the tests for a moved program and a
// broken store rely on. The last two tests check string functions alone.
class Registration : public PlayerFixture {
protected:
    // A new Registry object for each call, so no key left open by an earlier read shifts the path.
    // A key that does not exist gives a marker, which keeps it apart from a key whose default
    // value is empty.
    static QString defaultValue(const QString& key)
    {
        platform::Registry registry(platform::RegistryRoot::ClassesRoot);
        if (!registry.KeyExists(key))
            return QStringLiteral("<no key>");
        registry.OpenKey(key, false);
        return registry.ReadString(QString());
    }
    QByteArray readFile(const QString& path) const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};

TEST_F(Registration, StartRegistersBothExtensionsWithTheExecutable)
{
    player_test::FakeMedia media;
    auto form = makeForm({}, &media);
    const QString exe = QStringLiteral("/opt/tune deck/tunedeck");
    // Each extension leads to its program id by value: .wma holds qavrinfile, and the description,
    // icon and command are then looked up under the key of that name.
    const std::pair<const char*, QString> values[] = {
        {".wma", QStringLiteral("qavrinfile")},
        {"qavrinfile", QStringLiteral("Vesk播放器")},
        {"qavrinfile\\DefaultIcon", exe},
        {"qavrinfile\\shell\\open\\command", exe + QStringLiteral(" \"%1\"")},
        {".mp3", QStringLiteral("qavrin1file")},
        {"qavrin1file", QStringLiteral("Vesk播放器")},
        {"qavrin1file\\DefaultIcon", exe},
        {"qavrin1file\\shell\\open\\command", exe + QStringLiteral(" \"%1\"")},
    };
    for (const auto& [key, value] : values)
        EXPECT_EQ(defaultValue(QLatin1String(key)), value) << key;
    EXPECT_TRUE(errorTexts().isEmpty());
}

// The program moved: the next start rewrites the values in place, at the same keys.
TEST_F(Registration, MovedProgramUpdatesTheSameKeys)
{
    player::registerFileType(QStringLiteral(".mp3"), QStringLiteral("p1"), QStringLiteral("desc"),
        QStringLiteral("/old"), QStringLiteral("/old"));
    player::registerFileType(QStringLiteral(".mp3"), QStringLiteral("p1"), QStringLiteral("desc"),
        QStringLiteral("/new"), QStringLiteral("/new"));
    EXPECT_EQ(defaultValue(QStringLiteral("p1\\DefaultIcon")), QStringLiteral("/new"));
    EXPECT_EQ(defaultValue(QStringLiteral("p1\\shell\\open\\command")), QStringLiteral("/new \"%1\""));
    // A write made relative to a key still open from the step before would land in nested keys
    // like these.
    for (const char* nested : {"p1\\DefaultIcon\\p1", "p1\\shell\\open\\command\\p1"})
        EXPECT_EQ(defaultValue(QLatin1String(nested)), QStringLiteral("<no key>")) << nested;
}

// One row of the table: the arguments for registerFileType, with the description fixed in the
// test, and the keys that must and must not exist afterwards.
struct RegisterCase {
    const char* name;
    QString extension, progId, icon, command;
    QStringList expectedKeys; // key=value, in any order
    QStringList absentKeys;
};

class RegisterFileType : public Registration, public ::testing::WithParamInterface<RegisterCase> { };

TEST_P(RegisterFileType, WritesTheTableValues)
{
    const auto& c = GetParam();
    player::registerFileType(c.extension, c.progId, QStringLiteral("desc"), c.icon, c.command);
    for (const QString& kv : c.expectedKeys) {
        // Cut at the first equals sign, so a value may hold one and a key may not: p1=desc gives
        // p1 and desc.
        const auto eq = kv.indexOf(QLatin1Char('='));
        EXPECT_EQ(defaultValue(kv.left(eq)), kv.mid(eq + 1)) << kv.toStdString();
    }
    for (const QString& key : c.absentKeys)
        EXPECT_EQ(defaultValue(key), QStringLiteral("<no key>")) << key.toStdString();
}

// TwoDots: the leading dots shrink to one, so ..mp3 is stored as .mp3. EmptyProgId: the id is made
// from the extension, .ogg giving ogg_auto_file. EmptyCommand and OnlyDots: neither the extension
// nor the id gets a key. EmptyIcon: the missing dot is added, aac giving .aac, and no icon key is
// made.
INSTANTIATE_TEST_SUITE_P(Cases, RegisterFileType,
    ::testing::Values(
        RegisterCase {"TwoDots", "..mp3", "p1", "/i", "/c",
            {".mp3=p1", "p1=desc", "p1\\DefaultIcon=/i", "p1\\shell\\open\\command=/c \"%1\""}, {"..mp3"}},
        RegisterCase {
            "EmptyProgId", ".ogg", "", "/i", "/c", {".ogg=ogg_auto_file", "ogg_auto_file=desc"}, {}},
        RegisterCase {"EmptyCommand", ".flac", "pf", "/i", "", {}, {".flac", "pf"}},
        RegisterCase {"OnlyDots", "..", "pd", "/i", "/c", {}, {".", "pd"}},
        RegisterCase {"EmptyIcon", "aac", "pa", "", "/c", {".aac=pa", "pa=desc"}, {"pa\\DefaultIcon"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A store that no longer parses: every value is still written (to a new store), the broken one
// is kept under another name, and the caller gets one error to show after its writes.
TEST_F(Registration, BrokenStoreIsSetAsideAndToldOnceAfterTheWrites)
{
    struct Case {
        const char* name;
        std::function<void()> registerNow;
        QStringList expectedKeys; // key=value
        // True where the call also has to write the desktop entry; registering one type on its own
        // must not.
        bool desktopEntry;
    };
    const QString exe = QStringLiteral("/usr/bin/tunedeck");
    const std::vector<Case> cases = {
        {"one file type", [] { player::registerFileType(".ogg", "po", "desc", "/i", "/c"); },
            {".ogg=po", "po=desc", "po\\DefaultIcon=/i", "po\\shell\\open\\command=/c \"%1\""}, false},
        {"the start-up registration", [&] { player::registerMediaOpener(exe, true); },
            {".wma=qavrinfile", ".mp3=qavrin1file", "qavrin1file=Vesk播放器",
                "qavrin1file\\shell\\open\\command=/usr/bin/tunedeck \"%1\""},
            true},
    };
    // The key line lacks its closing bracket, so the store cannot be parsed.
    const QByteArray broken = "REGEDIT4\r\n[HKEY_CLASSES_ROOT\\.mp3\r\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString store = path(QStringLiteral("registry.reg"));
        // Clears the store and the set-aside copies of the pass before; a copy left over would
        // break the count of one below.
        for (const QString& old : QDir(root.path()).entryList({"registry.reg*"}, QDir::Files))
            QFile::remove(root.path() + QLatin1Char('/') + old);
        QFile::remove(path("data/applications/tunedeck.desktop"));
        {
            // The inner block closes the file, so the bytes are on disk before registerNow reads
            // the store.
            QFile f(store);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(broken);
        }
        QString told;
        // The error is expected after the writes, so it is caught and the values are checked all
        // the same. With no error, told stays empty and the checks on its text fail.
        try {
            c.registerNow();
        } catch (const platform::Error& e) {
            told = e.text();
        }
        const QStringList aside = QDir(root.path()).entryList({"registry.reg.broken-*"}, QDir::Files);
        ASSERT_EQ(aside.size(), 1);
        EXPECT_EQ(readFile(root.path() + QLatin1Char('/') + aside[0]), broken);
        EXPECT_TRUE(told.contains(store) && told.contains(aside[0])) << told.toStdString();
        // Once: the notice names the set-aside file once (its cause may follow on lines of its own).
        EXPECT_EQ(told.count(aside[0]), 1) << "told more than once: " << told.toStdString();
        for (const QString& kv : c.expectedKeys) {
            const auto eq = kv.indexOf(QLatin1Char('='));
            EXPECT_EQ(defaultValue(kv.left(eq)), kv.mid(eq + 1)) << kv.toStdString();
        }
        EXPECT_EQ(QFile::exists(path("data/applications/tunedeck.desktop")), c.desktopEntry);
        EXPECT_TRUE(errorTexts().isEmpty()) << "the registry showed a box of its own";
        EXPECT_NO_THROW(c.registerNow()); // the new store is sound: nothing more to tell
    }
}

TEST_F(Registration, DesktopEntryOpensFilesWithTheExecutable)
{
    // The space in the path puts the program in quotes on the Exec line, while the Path line takes
    // the folder as it is.
    player::registerDesktopOpener(QStringLiteral("/opt/tune deck/tunedeck"));
    const QByteArray entry = readFile(path("data/applications/tunedeck.desktop"));
    EXPECT_TRUE(entry.contains("Exec=\"/opt/tune deck/tunedeck\" %f\n")) << entry.toStdString();
    EXPECT_TRUE(entry.contains("MimeType=audio/mpeg;audio/x-ms-wma;\n"));
    // Started in its own folder, whatever folder the file manager is in.
    EXPECT_TRUE(entry.contains("Path=/opt/tune deck\n")) << entry.toStdString();
    // Shown in the menu, with the icon the player carries.
    EXPECT_TRUE(entry.contains("Icon=tunedeck\n")) << entry.toStdString();
    EXPECT_FALSE(entry.contains("NoDisplay")) << entry.toStdString();
    for (const char* icon :
        {"data/icons/hicolor/scalable/apps/tunedeck.svg", "data/icons/hicolor/48x48/apps/tunedeck.png"})
        EXPECT_TRUE(QFile::exists(path(icon))) << icon;
    // Compares the whole file, so a stray line or a doubled entry would fail too.
    EXPECT_EQ(readFile(path("config/mimeapps.list")),
        QByteArray(
            "[Default Applications]\naudio/mpeg=tunedeck.desktop;\naudio/x-ms-wma=tunedeck.desktop;\n"));

    // The desktop's own checker has the last word on the entry's syntax.
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (validator.isEmpty())
        GTEST_SKIP() << "desktop-file-validate is not installed";
    QProcess check;
    check.setProcessChannelMode(QProcess::MergedChannels);
    check.start(validator, {path("data/applications/tunedeck.desktop")});
    ASSERT_TRUE(check.waitForFinished(30000));
    EXPECT_EQ(check.exitCode(), 0) << check.readAll().toStdString();
}

TEST_F(Registration, MimeAppsKeepsEveryOtherLine)
{
    // The type audio/mpeg stands in two sections, and the line under Added Associations must stay.
    // In the default section it is written with spaces round the equals sign and must still be
    // found: it is replaced in place, and the missing audio/x-ms-wma line goes in after it, before
    // the blank line.
    const QByteArray before
        = "# mine\n[Added Associations]\naudio/mpeg=vlc.desktop;\n\n"
          "[Default Applications]\ntext/plain=gedit.desktop;\naudio/mpeg = vlc.desktop;\n\n"
          "[Removed Associations]\nimage/png=gimp.desktop;\n";
    {
        QFile f(path("config/mimeapps.list"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(before);
    }
    player::registerDesktopOpener(QStringLiteral("/usr/bin/tunedeck"));
    EXPECT_EQ(readFile(path("config/mimeapps.list")),
        QByteArray("# mine\n[Added Associations]\naudio/mpeg=vlc.desktop;\n\n"
                   "[Default Applications]\ntext/plain=gedit.desktop;\naudio/mpeg=tunedeck.desktop;\n"
                   "audio/x-ms-wma=tunedeck.desktop;\n\n"
                   "[Removed Associations]\nimage/png=gimp.desktop;\n"));
    // A second start changes nothing.
    const QByteArray once = readFile(path("config/mimeapps.list"));
    player::registerDesktopOpener(QStringLiteral("/usr/bin/tunedeck"));
    EXPECT_EQ(readFile(path("config/mimeapps.list")), once);
}

TEST(DesktopString, EscapesWhatTheEntryFormatReserves)
{
    // A backslash doubles, and newline, tab and carriage return become a backslash with a letter.
    // A space is escaped only at the start, where a reader would drop it: the one inside /opt/tune
    // deck stays.
    const std::pair<const char*, const char*> cases[] = {
        {"/opt/tune deck", "/opt/tune deck"}, {"/opt/a\\b", "/opt/a\\\\b"},
        {"/opt/a\nb\tc\rd", "/opt/a\\nb\\tc\\rd"}, {" lead", "\\slead"},
        {"/100%", "/100%"}, // only Exec doubles a percent sign
    };
    for (const auto& [value, escaped] : cases)
        EXPECT_EQ(player::desktopStringValue(QString::fromUtf8(value)), QString::fromUtf8(escaped)) << value;
}

TEST(DesktopExec, QuotesOnlyWhenNeeded)
{
    // The dollar sign goes through two layers: quoting puts one backslash before it, then string
    // escaping doubles that backslash, so two stand before the dollar sign. A percent sign
    // doubles, since Exec reads a single one as the start of a field code, and it brings the
    // quotes too.
    const std::pair<const char*, const char*> cases[] = {
        {"/usr/bin/tunedeck", "/usr/bin/tunedeck"},
        {"/opt/a b/tunedeck", "\"/opt/a b/tunedeck\""},
        {"/opt/a$b/x", "\"/opt/a\\\\$b/x\""},
        {"/opt/100%/x", "\"/opt/100%%/x\""},
    };
    for (const auto& [exe, exec] : cases)
        EXPECT_EQ(player::desktopExecProgram(QString::fromUtf8(exe)), QString::fromUtf8(exec)) << exe;
}

} // namespace
