/*
 * Drives the plug-in host through loading, showing and freeing libraries, and checks the tagged
 * menu entries. Each host test fills a folder of its own with prebuilt libraries or plain files,
 * loads it, then compares the host's list, the menu callbacks and the message boxes with what it
 * expects. Functions looked up by name inside the libraries tell what a plug-in was handed and
 * when it unloads. The message box record and the unload log outlive a single test, so SetUp
 * clears both.
 */
#include "player/plugins/PluginHost.h"
#include "player/plugins/PluginMenu.h"
#include "player/plugins/tests/PluginFolder.h"

#include "platform/core/Application.h"
#include "platform/testing/TestSupport.h"

#include <QAction>
#include <QMenu>
#include <QWidget>
#include <dirent.h>

namespace {

using plugin_test::isLoaded;
using plugin_test::PluginFolder;
using plugin_test::probe;

struct MenuEntry {
    int tag;
    QString caption;
    bool operator==(const MenuEntry&) const = default;
};

// GoogleTest finds this by argument lookup, so a failed comparison prints entries as "1:beta"
// instead of raw bytes.
void PrintTo(const MenuEntry& e, std::ostream* os)
{
    *os << e.tag << ":" << e.caption.toStdString();
}

// Unload reports of the test plug-ins, in order.
std::vector<std::string>& unloads()
{
    // A function-local static, because logUnload is handed out as a plain function pointer and has
    // no fixture to write to.
    static std::vector<std::string> log;
    return log;
}

// The text is copied into a std::string, so the log does not depend on memory of a library that is
// about to go.
void logUnload(const char* caption)
{
    unloads().push_back(caption);
}

class PluginHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing_support::messageBoxes().clear();
        unloads().clear();
    }

    // LoadPlugIns, recording the menu entries it asks for.
    void load()
    {
        host.load(folder.root(), [this](int tag, const QString& caption) {
            entries.push_back({tag, caption});
        });
    }

    // Turns the outcome of a load into one comparable string. Only PluginLoadError is caught; any
    // other exception leaves the helper and fails the test.
    std::string loadError()
    {
        try {
            load();
        } catch (const player::PluginLoadError& e) {
            return e.text().toStdString();
        }
        return "<no error>";
    }

    void watchUnload(const QString& path)
    {
        // A failed ASSERT returns from this helper only; the calling test runs on, with the
        // failure recorded.
        auto set = probe<void (*)(void (*)(const char*))>(path, "TestSetUnloadLog");
        ASSERT_NE(set, nullptr) << path.toStdString();
        set(&logUnload);
    }

    static int showCalls(const QString& path) { return probe<int (*)()>(path, "TestShowCalls")(); }

    // Members are destroyed in reverse order: the host goes before the folder its libraries came
    // from.
    PluginFolder folder;
    player::PluginHost host;
    std::vector<MenuEntry> entries;
};

// The names of a folder's files in the order readdir gives them.
QStringList readdirNames(const QString& folder)
{
    QStringList names;
    DIR* dir = opendir(QFile::encodeName(folder).constData());
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_type == DT_REG)
            names.append(QFile::decodeName(entry->d_name));
    }
    closedir(dir);
    return names;
}

TEST_F(PluginHostTest, NoLibraryMeansAnEmptyMenuAndNoMessage)
{
    // Neither name contains ".so": "song.mp3" has the letters but not the dot before them, so no
    // file is even tried.
    folder.write(QStringLiteral("readme.txt"));
    folder.write(QStringLiteral("music/song.mp3"));

    EXPECT_EQ(loadError(), "<no error>");
    EXPECT_EQ(host.count(), 0);
    EXPECT_TRUE(entries.empty());
    EXPECT_TRUE(testing_support::messageBoxes().shown.empty());
}

TEST_F(PluginHostTest, ListsTheProgramFolderFirstThenItsSubfolders)
{
    folder.add(TEST_PLUGIN_ALPHA, QStringLiteral("alpha.so"));
    folder.add(TEST_PLUGIN_BETA, QStringLiteral("beta.so"));
    folder.add(TEST_PLUGIN_GAMMA, QStringLiteral("more/gamma.so"));
    // Which of alpha.so and beta.so comes first is up to the file system, so the expected order is
    // read from the folder itself. Gamma is third in either case, being in a subfolder.
    const QStringList top = readdirNames(folder.root());
    const QString first
        = top[0] == QLatin1String("alpha.so") ? QStringLiteral("alpha") : QStringLiteral("beta");
    const QString second = first == QLatin1String("alpha") ? QStringLiteral("beta") : QStringLiteral("alpha");

    EXPECT_EQ(loadError(), "<no error>");
    // Tags are positions in the host's list and count on across folders: 0 and 1 at the top, 2 in
    // "more".
    const std::vector<MenuEntry> expected {{0, first}, {1, second}, {2, QStringLiteral("第三")}};
    EXPECT_EQ(entries, expected);
    EXPECT_EQ(host.captions(), QStringList({first, second, QStringLiteral("第三")}));
    EXPECT_EQ(host.fileName(2), folder.path(QStringLiteral("more/gamma.so")));
}

TEST_F(PluginHostTest, AFileThatIsNoLibraryEndsTheLoadingWithItsPath)
{
    const QString alpha = folder.add(TEST_PLUGIN_ALPHA, QStringLiteral("alpha.so"));
    // Contains ".so" and so is tried as a library. It lies between the other two in search order:
    // alpha is already listed and stays loaded, while beta, one folder deeper, is never reached.
    const QString notes = folder.write(QStringLiteral("docs/notes.so.txt"));
    const QString beta = folder.add(TEST_PLUGIN_BETA, QStringLiteral("docs/later/beta.so"));

    EXPECT_EQ(loadError(), ("装载" + notes + "失败").toStdString());
    EXPECT_EQ(host.captions(), QStringList {"alpha"});
    EXPECT_TRUE(isLoaded(alpha));
    EXPECT_FALSE(isLoaded(beta));
}

TEST_F(PluginHostTest, NamesThatOnlyContainTheSuffixAreLoadedToo)
{
    // With one file per folder level the search order is certain: top, then a, then a/b.
    folder.add(TEST_PLUGIN_ALPHA, QStringLiteral("x.so.1"));
    folder.add(TEST_PLUGIN_BETA, QStringLiteral("a/a.sox"));
    folder.add(TEST_PLUGIN_GAMMA, QStringLiteral("a/b/UPPER.SO"));

    EXPECT_EQ(loadError(), "<no error>");
    EXPECT_EQ(host.captions(), QStringList({"alpha", "beta", "第三"}));
}

TEST_F(PluginHostTest, AnEmptyCaptionGivesAnEmptyEntryAndANullPointer)
{
    // The two depths fix the tags: the empty caption is 0, alpha is 1.
    const QString empty = folder.add(TEST_PLUGIN_EMPTY_CAPTION, QStringLiteral("empty.so"));
    const QString alpha = folder.add(TEST_PLUGIN_ALPHA, QStringLiteral("sub/alpha.so"));
    ASSERT_EQ(loadError(), "<no error>");
    ASSERT_EQ(entries, (std::vector<MenuEntry> {{0, QString()}, {1, QStringLiteral("alpha")}}));

    // 4242 is just a number for the plug-in to record and hand back, showing that the window
    // argument arrives unchanged.
    EXPECT_TRUE(host.show(0, 4242));
    EXPECT_TRUE(probe<bool (*)()>(empty, "TestLastCaptionWasNull")());
    EXPECT_EQ(probe<std::uintptr_t (*)()>(empty, "TestLastWindow")(), 4242u);

    EXPECT_TRUE(host.show(1, 7));
    EXPECT_FALSE(probe<bool (*)()>(alpha, "TestLastCaptionWasNull")());
    EXPECT_STREQ(probe<const char* (*)()>(alpha, "TestLastCaption")(), "alpha");
    EXPECT_TRUE(testing_support::messageBoxes().shown.empty());
}

TEST_F(PluginHostTest, AWindowNotShownIsReportedEachTimeItIsChosen)
{
    const QString refuses = folder.add(TEST_PLUGIN_REFUSES, QStringLiteral("refuses.so"));
    const QString noShow = folder.add(TEST_PLUGIN_NO_SHOW, QStringLiteral("sub/no_show.so"));
    ASSERT_EQ(loadError(), "<no error>");
    QWidget window;

    // Tag 0 comes twice to show that a failure is not remembered: the second choice calls the
    // plug-in again and brings a box of its own. Clearing on each pass makes the expected size 1
    // count that choice alone.
    for (int tag : {0, 0, 1}) {
        testing_support::messageBoxes().clear();
        player::openPluginWindow(host, tag, &window);
        ASSERT_EQ(testing_support::messageBoxes().shown.size(), 1u);
        const platform::MessageBoxRequest& box = testing_support::messageBoxes().shown[0];
        EXPECT_EQ(box.text, "打开窗体错误");
        EXPECT_EQ(box.caption, platform::Application::title());
        EXPECT_EQ(box.buttons, platform::MsgButtons::Ok);
        EXPECT_EQ(box.icon, platform::MsgIcon::None);
    }
    EXPECT_EQ(showCalls(refuses), 2);
    EXPECT_EQ(probe<std::uintptr_t (*)()>(refuses, "TestLastWindow")(), window.winId());
    // A window that fails to open does not take its plug-in off the list.
    EXPECT_EQ(host.count(), 2);
}

TEST_F(PluginHostTest, ALibraryThatCannotRegisterStaysLoadedButUnlisted)
{
    struct Case {
        const char* library;
        const char* name;
    };
    const Case cases[] = {
        {TEST_PLUGIN_NO_CAPTION, "no_caption.so"},
        {TEST_PLUGIN_THROWING_CAPTION, "throwing.so"},
    };
    // Loading ends at the first error, so each case needs its own folder and host. Alpha gets
    // listed, the failing library stops the load, and beta one level deeper must stay untouched.
    for (const Case& c : cases) {
        PluginFolder own;
        player::PluginHost ownHost;
        own.add(TEST_PLUGIN_ALPHA, QStringLiteral("alpha.so"));
        const QString failing = own.add(c.library, QStringLiteral("sub/") + QString::fromLatin1(c.name));
        const QString later = own.add(TEST_PLUGIN_BETA, QStringLiteral("sub/deeper/beta.so"));
        try {
            ownHost.load(own.root());
            // ADD_FAILURE, unlike FAIL, does not leave the test, so the remaining checks and the
            // next case still run.
            ADD_FAILURE() << "no error for " << c.name;
        } catch (const player::PluginLoadError& e) {
            EXPECT_EQ(e.text(), "初始化失败") << c.name;
        }
        EXPECT_EQ(ownHost.captions(), QStringList {"alpha"}) << c.name;
        EXPECT_FALSE(isLoaded(later)) << c.name;
        // freeAll goes by the list. The failing library never got onto it, so it is still loaded
        // afterwards, while alpha is freed.
        ownHost.freeAll();
        EXPECT_TRUE(isLoaded(failing)) << c.name; // until the program ends
    }
}

TEST_F(PluginHostTest, AMenuEntryThatFailsCountsAsAFailedInitialisation)
{
    folder.add(TEST_PLUGIN_ALPHA, QStringLiteral("alpha.so"));
    const QString beta = folder.add(TEST_PLUGIN_BETA, QStringLiteral("sub/beta.so"));
    try {
        // Alpha's entry (tag 0) succeeds and beta's (tag 1) throws. By then beta's library is
        // loaded, but it is not kept in the list, so freeAll passes it by. The callback's own
        // error text is replaced by the general one.
        host.load(folder.root(), [](int tag, const QString&) {
            if (tag == 1)
                throw platform::Error(QStringLiteral("menu full"));
        });
        FAIL() << "no error";
    } catch (const player::PluginLoadError& e) {
        EXPECT_EQ(e.text(), "初始化失败");
    }
    EXPECT_EQ(host.captions(), QStringList {"alpha"});
    host.freeAll();
    EXPECT_TRUE(isLoaded(beta));
}

TEST_F(PluginHostTest, FreesEveryListedLibraryInListOrder)
{
    // One library per depth makes the list order alpha, gamma, beta, which differs from the
    // alphabetical one.
    const QString alpha = folder.add(TEST_PLUGIN_ALPHA, QStringLiteral("alpha.so"));
    const QString gamma = folder.add(TEST_PLUGIN_GAMMA, QStringLiteral("sub/gamma.so"));
    const QString beta = folder.add(TEST_PLUGIN_BETA, QStringLiteral("sub/deeper/beta.so"));
    ASSERT_EQ(loadError(), "<no error>");
    for (const QString& path : {alpha, gamma, beta})
        watchUnload(path);

    host.freeAll();

    // The log keeps the bytes a plug-in passes, with no conversion to QString, so gamma's caption
    // is compared as bytes.
    EXPECT_EQ(unloads(), (std::vector<std::string> {"alpha", "\xb5\xda\xc8\xfd", "beta"}));
    EXPECT_EQ(host.count(), 0);
    for (const QString& path : {alpha, gamma, beta})
        EXPECT_FALSE(isLoaded(path));
    host.freeAll(); // a second close step frees nothing more
    EXPECT_EQ(unloads().size(), 3u);
}

// The window closing from inside a plug-in's modal loop must not unload it under its own code.
player::PluginHost* hostDuringShow = nullptr;

TEST_F(PluginHostTest, FreeingWhileAPluginRunsWaitsUntilItReturns)
{
    const QString alpha = folder.add(TEST_PLUGIN_ALPHA, QStringLiteral("alpha.so"));
    const QString beta = folder.add(TEST_PLUGIN_BETA, QStringLiteral("sub/beta.so"));
    ASSERT_EQ(loadError(), "<no error>");
    watchUnload(alpha);
    watchUnload(beta);
    hostDuringShow = &host;
    // The hook takes a plain function pointer, so the lambda can capture nothing and reaches the
    // host through hostDuringShow, which must be set before show runs.
    probe<void (*)(void (*)())>(alpha, "TestSetDuringShow")([] {
        hostDuringShow->freeAll();
        unloads().push_back("freed");
    });

    EXPECT_TRUE(host.show(0, 1));

    // "freed" coming first proves that freeAll returned to the running plug-in before any library
    // was unloaded. Both unloads follow by the time show returns, still in list order.
    EXPECT_EQ(unloads(), (std::vector<std::string> {"freed", "alpha", "beta"}));
    EXPECT_FALSE(isLoaded(alpha));
    EXPECT_EQ(host.count(), 0);
    // The postponed free empties the list too, so tag 0 is now out of range.
    EXPECT_THROW(host.show(0, 1), platform::ListIndexError);
}

TEST(PluginMenu, EntriesCarryTheirTags)
{
    QMenu menu;
    player::addPluginMenuEntry(&menu, 0, QStringLiteral("睡眠定时"));
    // An empty caption still takes a place in the menu and keeps its tag, so later entries do not
    // shift.
    player::addPluginMenuEntry(&menu, 1, QString());
    ASSERT_EQ(menu.actions().size(), 2);
    EXPECT_EQ(menu.actions()[0]->text(), "睡眠定时");
    EXPECT_EQ(player::pluginTag(menu.actions()[0]), 0);
    EXPECT_EQ(menu.actions()[1]->text(), "");
    EXPECT_EQ(player::pluginTag(menu.actions()[1]), 1);
}

} // namespace
