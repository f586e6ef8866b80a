/*
 * Tests loading a language file into a real widget tree, in both directions: texts present in the
 * file reach the controls, and texts it lacks are written into it. The fixture gives each test its
 * own current folder, put prepares a file there, loadLanguage runs on a window, and get reads the
 * resulting bytes back for comparison. Order matters in several tests, because a load that fails
 * partway keeps what it had already applied and written.
 */
#include "platform/core/Error.h"
#include "platform/lang/LanguagePack.h"
#include "platform/text/Ansi.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A window with one control of each kind, tagged, and a few that must never be touched.
struct TestWindow : QWidget {
    // The controls are created in a deliberate order, since a load visits them in that order and
    // one test relies on the label coming after the menu bar. The object name Form1 becomes the
    // section name, as no page layout is set here.
    TestWindow()
    {
        setObjectName(QStringLiteral("Form1"));
        setWindowTitle(QStringLiteral("Player"));
        menuBar = tagged(new QMenuBar(this), 20);
        fileMenu = tagged(menuBar->addMenu(QStringLiteral("File")), 21);
        fileMenu->addAction(QStringLiteral("Open"));
        fileMenu->addSeparator();
        fileMenu->addAction(QStringLiteral("Exit"));
        // This menu and the next carry no tag and have no items, so they show up only as captions
        // of the menu bar under key 000020.
        menuBar->addMenu(QStringLiteral("Play"));
        menuBar->addMenu(QStringLiteral("Help"));
        volume = tagged(new QLabel(QStringLiteral("Volume"), this), 7);
        untagged = new QLabel(QStringLiteral("Untouched"), this);
        play = tagged(new QPushButton(QStringLiteral("Play"), this), 8);
        options = tagged(new QGroupBox(QStringLiteral("Options"), this), 9);
        panel = tagged(new QFrame(this), 10);
        // A negative tag is padded like the others, sign included: -5 gives the key 0000-5, while
        // 7 gives 000007.
        minus = tagged(new QLabel(QStringLiteral("Negative"), this), -5);
        checkList = tagged(new QListWidget(this), 11);
        // The entries start checked, so a test can tell replaced rows, which come back unchecked,
        // from the original ones.
        for (const char* text : {"one", "two words"}) {
            auto* item = new QListWidgetItem(QString::fromUtf8(text), checkList);
            item->setCheckState(Qt::Checked);
        }
        tagged(new QAction(QStringLiteral("Plain item"), this), 12); // no sub-items: skipped
        tagged(new QMenu(QStringLiteral("Empty"), this), 13); // no sub-items: skipped
        language = new platform::LanguagePack(this);
    }

    // Returns the pointer with its own type, so that a control can be created, tagged and stored
    // in one expression.
    template<typename T> static T* tagged(T* object, int tag)
    {
        object->setProperty("tag", tag);
        return object;
    }

    QStringList topMenuCaptions() const
    {
        QStringList captions;
        for (const QAction* a : menuBar->actions())
            captions.append(a->text());
        return captions;
    }

    // These pointers own nothing: the objects belong to the window through their Qt parents and
    // are deleted with it.
    QMenuBar* menuBar;
    QMenu* fileMenu;
    QLabel* volume;
    QLabel* untagged;
    QPushButton* play;
    QGroupBox* options;
    QFrame* panel;
    QLabel* minus;
    QListWidget* checkList;
    platform::LanguagePack* language;
};

// Each test runs in a fresh current folder, where the language folder is looked for.
class LanguagePackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        // Saved before the folder changes, so that TearDown can leave the temporary folder before
        // the fixture's destruction removes it.
        previous_ = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(folder_.path()));
    }
    void TearDown() override { QDir::setCurrent(previous_); }

    // Replaces the whole file, creating its folder first. Text is stored in the ANSI encoding, and
    // line ends must be given as \r\n because the file is not opened in text mode. A failed ASSERT
    // leaves only this helper, not the calling test.
    static void put(const QString& path, const QString& text)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(platform::toAnsi(text));
    }
    // A file that cannot be opened yields a marker text, so it is not mistaken for an empty file.
    static QString get(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? platform::fromAnsi(f.readAll()) : QStringLiteral("<missing>");
    }
    static QString defaultFile() { return QStringLiteral("Language/Default.ini"); }

private:
    QTemporaryDir folder_;
    QString previous_;
};

TEST_F(LanguagePackTest, AnUnknownNameOnAFreshFolderFillsTheDefaultFile)
{
    QWidget window; // like the player's: no control carries a tag
    window.setObjectName(QStringLiteral("Form1"));
    window.setWindowTitle(QStringLiteral("Tunemesa 播放器"));
    platform::LanguagePack language(&window);

    // No file has this name, so the load falls back to Default, and the folder listing below shows
    // that no file was created under the unknown name.
    language.loadLanguage(QStringLiteral("delfault"));

    // The whole file is compared, which also fixes the order: the INFO values come first, with the
    // component's empty font name and size 0, then the section with the window title.
    EXPECT_EQ(get(defaultFile()),
        QStringLiteral("[INFO]\r\nLanguage=Chinese Simplified(中文简体)\r\nFont=\r\nFontSize=0\r\n"
                       "[Form1]\r\n000000=Tunemesa 播放器\r\n"));
    EXPECT_EQ(QDir(QStringLiteral("Language")).entryList(QDir::Files), QStringList {"Default.ini"});
    EXPECT_EQ(language.pageLayout(), "Form1");
    EXPECT_EQ(window.windowTitle(), "Tunemesa 播放器");
}

TEST_F(LanguagePackTest, ASecondLoadRewritesOnlyTheLanguageName)
{
    TestWindow window;
    window.language->loadLanguage(QString());
    const QString first = get(defaultFile());
    const QStringList menus = window.topMenuCaptions();

    window.language->setDefLang(QStringLiteral("English"));
    // The first load made the file complete, so this one applies the window's own texts again and
    // has only the new language name to write.
    window.language->loadLanguage(QString());

    QString expected = first;
    expected.replace(
        QStringLiteral("Language=Chinese Simplified(中文简体)"), QStringLiteral("Language=English"));
    EXPECT_EQ(get(defaultFile()), expected);
    EXPECT_EQ(window.topMenuCaptions(), menus);
    EXPECT_EQ(window.volume->text(), "Volume");
    EXPECT_EQ(window.checkList->count(), 2);
}

TEST_F(LanguagePackTest, HarvestsEveryTaggedKindUnderItsKeyAndNothingElse)
{
    TestWindow window;
    window.language->loadLanguage(QStringLiteral("Default"));

    const QString file = get(defaultFile());
    // The panel has no text yet and is harvested as an empty value. In the list, "two words" is
    // quoted because of its blank, and the separator appears as "-".
    for (const char* line : {"000000=Player\r\n", "000020=File,Play,Help\r\n", "000021=Open,-,Exit\r\n",
             "000007=Volume\r\n", "000008=Play\r\n", "000009=Options\r\n", "000010=\r\n",
             "0000-5=Negative\r\n", "000011=one,\"two words\"\r\n"})
        EXPECT_TRUE(file.contains(QString::fromUtf8(line))) << line << "\n" << file.toStdString();
    // The untagged label has tag 0, whose key 000000 belongs to the window title, so it must not
    // be written there. Tags 12 and 13 sit on a plain action and an empty menu.
    for (const char* key : {"Untouched", "000012", "000013", "000000=Untouched"})
        EXPECT_FALSE(file.contains(QString::fromUtf8(key))) << key;
}

TEST_F(LanguagePackTest, AppliesTextsByTagKeyAndLeavesTagZeroAlone)
{
    put(defaultFile(),
        QStringLiteral("[Form1]\r\n000000=Lecteur\r\n000007=Volume sonore\r\n0000-5=Moins\r\n000008=Lire\r\n"
                       "000009=Réglages\r\n000010=Panneau\r\n000021=Ouvrir,-,\"Quitter \"\"vite\"\"\"\r\n"
                       "000011=un,\"deux mots\",trois\r\n"));
    TestWindow window;
    window.language->loadLanguage(QStringLiteral("Default"));

    EXPECT_EQ(window.windowTitle(), "Lecteur");
    EXPECT_EQ(window.volume->text(), "Volume sonore");
    EXPECT_EQ(window.minus->text(), "Moins");
    EXPECT_EQ(window.play->text(), "Lire");
    EXPECT_EQ(window.options->title(), "Réglages");
    // A plain QFrame declares no text, so the caption ends up in a dynamic property of that name.
    EXPECT_EQ(window.panel->property("text").toString(), "Panneau");
    EXPECT_EQ(window.untagged->text(), "Untouched");
    const QList<QAction*> items = window.fileMenu->actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->text(), "Ouvrir");
    EXPECT_TRUE(items[1]->isSeparator());
    // In the file this item is "Quitter ""vite""": the outer quotes go and the doubled inner ones
    // become single.
    EXPECT_EQ(items[2]->text(), "Quitter \"vite\"");
    ASSERT_EQ(window.checkList->count(), 3);
    EXPECT_EQ(window.checkList->item(1)->text(), "deux mots");
    // The original rows were checked; the list was replaced as a whole, growing from two rows to
    // three.
    EXPECT_EQ(window.checkList->item(2)->checkState(), Qt::Unchecked);
}

TEST_F(LanguagePackTest, FontFromTheFileGoesToEveryRelabelledCaptionControl)
{
    put(defaultFile(), QStringLiteral("[INFO]\r\nFont=DejaVu Serif\r\nFontSize=12\r\n"));
    TestWindow window;
    // Taken before the load, to show that a control without a tag keeps its font.
    const QFont untaggedBefore = window.untagged->font();
    window.language->loadLanguage(QStringLiteral("Default"));

    EXPECT_EQ(window.language->fontSize(), 12);
    EXPECT_EQ(window.language->fontName(), "DejaVu Serif");
    for (QWidget* w : std::initializer_list<QWidget*> {
             window.volume, window.minus, window.play, window.options, window.panel, window.checkList}) {
        EXPECT_EQ(w->font().pointSize(), 12) << w->metaObject()->className();
        // QFont reports the family that was requested, so this holds even where the face is not
        // installed.
        EXPECT_EQ(w->font().family(), "DejaVu Serif") << w->metaObject()->className();
    }
    EXPECT_EQ(window.untagged->font(), untaggedBefore);
}

// The component's font values play two roles when the file has none: they are written into it as
// defaults, and they are applied to the controls in the same load.
TEST_F(LanguagePackTest, AFileWithoutFontValuesGetsTheComponentsOwn)
{
    TestWindow window;
    window.language->setFontName(QStringLiteral("DejaVu Sans"));
    window.language->setFontSize(9);
    window.language->loadLanguage(QString());

    const QString file = get(defaultFile());
    EXPECT_TRUE(file.contains(QStringLiteral("Font=DejaVu Sans\r\nFontSize=9\r\n"))) << file.toStdString();
    EXPECT_EQ(window.play->font().pointSize(), 9);
}

TEST_F(LanguagePackTest, TwoCaptionsForThreeMenuItemsStopAtTheThird)
{
    put(defaultFile(), QStringLiteral("[Form1]\r\n000020=Datei,Spielen\r\n"));
    TestWindow window;
    QSignalSpy done(window.language, &platform::LanguagePack::done);

    try {
        // The menu bar has three items but the file gives two captions. Items 0 and 1 are renamed,
        // then the missing index 2 raises the error, which ends the load before the done signal.
        window.language->loadLanguage(QString());
        FAIL() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.text(), "List index out of bounds (2)");
    }
    EXPECT_EQ(window.topMenuCaptions(), QStringList({"Datei", "Spielen", "Help"}));
    EXPECT_EQ(window.volume->text(), "Volume"); // created after the menu bar: never reached
    EXPECT_FALSE(get(defaultFile()).contains(QStringLiteral("000007")));
    EXPECT_EQ(done.count(), 0);
}

TEST_F(LanguagePackTest, StringsHoldExactlyCountEntries)
{
    put(defaultFile(), QStringLiteral("[Form1_Str]\r\nCount=4\r\nStr_0=zero\r\nStr_2=two\r\nStr_4=four\r\n"));
    TestWindow window;
    window.language->loadLanguage(QString());

    // Count alone sets the length: indexes 0 to 3 are read, the absent Str_1 and Str_3 become
    // empty strings, and Str_4 lies outside and is ignored.
    EXPECT_EQ(window.language->langStrings(), QStringList({"zero", "", "two", ""}));
    EXPECT_EQ(window.language->langString(2), "two");
    // With four entries the last valid index is 3, so the count itself is already out of range.
    EXPECT_THROW(window.language->langString(4), platform::ListIndexError);
    EXPECT_THROW(window.language->langString(-1), platform::ListIndexError);
    EXPECT_FALSE(get(defaultFile()).contains(QStringLiteral("Str_1"))); // strings are never harvested
}

// What one window harvests, another reads back unchanged, including values the profile reader
// would otherwise trim or unquote.
TEST_F(LanguagePackTest, HarvestedListsAndCaptionsReadBackTheSame)
{
    struct Case {
        QStringList items;
        QString caption;
        const char* lines; // as the file holds them
    };
    // A value that begins and ends with the same kind of quote, or with blanks, gets an extra pair
    // of double quotes, since the profile reader strips one pair and trims. The single empty item
    // is "" as a list and so """" in the file. The first list starts with a quote but ends with
    // the comma that marks its empty last item, so it stays as it is. A lone quote is no pair and
    // also stays.
    const Case cases[] = {
        {{"a b", "c,d", "say \"x\"", ""}, "plain",
            "000011=\"a b\",\"c,d\",\"say \"\"x\"\"\",\r\n000007=plain\r\n"},
        {{""}, "\"quoted\"", "000011=\"\"\"\"\r\n000007=\"\"quoted\"\"\r\n"},
        {{"a b", "c d"}, " padded ", "000011=\"\"a b\",\"c d\"\"\r\n000007=\" padded \"\r\n"},
        {{"'a", "b'"}, "'single'", "000011=\"'a,b'\"\r\n000007=\"'single'\"\r\n"},
        {{"one"}, "\"", "000011=one\r\n000007=\"\r\n"},
    };
    for (const Case& c : cases) {
        // Without this the source window would load the previous case's texts instead of
        // harvesting its own.
        QFile::remove(defaultFile());
        TestWindow source;
        source.checkList->clear();
        source.checkList->addItems(c.items);
        source.volume->setText(c.caption);
        source.language->loadLanguage(QString());
        const QString file = get(defaultFile());
        const QString lines = QString::fromUtf8(c.lines);
        // The two expected lines are looked up separately, because the label precedes the list in
        // the window and their order in the file differs from the order in the case.
        EXPECT_TRUE(file.contains(lines.section(QStringLiteral("\r\n"), 0, 0) + QStringLiteral("\r\n"))
            && file.contains(lines.section(QStringLiteral("\r\n"), 1, 1) + QStringLiteral("\r\n")))
            << file.toStdString();

        // A new window starts with its standard texts, so what it shows after loading comes from
        // the file.
        TestWindow target;
        target.language->loadLanguage(QString());
        QStringList read;
        for (int i = 0; i < target.checkList->count(); ++i)
            read.append(target.checkList->item(i)->text());
        EXPECT_EQ(read, c.items) << file.toStdString();
        EXPECT_EQ(target.volume->text(), c.caption);
    }
}

TEST_F(LanguagePackTest, ABadNumberStopsTheLoadKeepingWhatWasApplied)
{
    struct Case {
        const char* file;
        const char* error;
        const char* caption; // the window's caption afterwards
    };
    // The caption shows how far the load got. A bad font size stops it before the title is
    // applied, leaving "Player", whereas a bad Count is met after that and leaves "New". An empty
    // Count is an error too, unlike a missing one, which other tests load without trouble.
    const Case cases[] = {
        {"[INFO]\r\nFont=Serif\r\nFontSize=12pt\r\n[Form1]\r\n000000=New\r\n",
            "'12pt' is not a valid integer value", "Player"},
        {"[INFO]\r\nFont=Serif\r\nFontSize=$10\r\n", "'$10' is not a valid integer value", "Player"},
        {"[Form1]\r\n000000=New\r\n[Form1_Str]\r\nCount=two\r\n", "'two' is not a valid integer value",
            "New"},
        {"[Form1]\r\n000000=New\r\n[Form1_Str]\r\nCount=\r\n", "'' is not a valid integer value", "New"},
    };
    for (const Case& c : cases) {
        put(defaultFile(), QString::fromUtf8(c.file));
        TestWindow window;
        try {
            window.language->loadLanguage(QString());
            // ADD_FAILURE records the failure without leaving the test, so the remaining cases
            // still run.
            ADD_FAILURE() << "no error for " << c.file;
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.text(), QString::fromUtf8(c.error));
        }
        EXPECT_EQ(window.windowTitle(), QString::fromUtf8(c.caption)) << c.file;
        EXPECT_EQ(window.volume->text(), "Volume") << c.file;
        EXPECT_TRUE(get(defaultFile()).contains(QStringLiteral("Language=Chinese")))
            << c.file; // written first
    }
}

TEST_F(LanguagePackTest, AFailedWriteNamesTheFileAndStopsTheLoad)
{
    // A plain file takes the name of the parent folder, so the language folder cannot be created
    // and the first write must fail.
    put(QStringLiteral("blocked"), QStringLiteral("a file where the folder should be"));
    TestWindow window;
    window.language->setLangDir(QStringLiteral("blocked\\Language"));
    try {
        window.language->loadLanguage(QStringLiteral("English"));
        FAIL() << "no error";
    } catch (const platform::Error& e) {
        // The backslash of the folder setting appears as a slash, and the name is Default.ini
        // because no English.ini exists. Only the first line of the message is compared.
        EXPECT_EQ(
            e.text().section(QLatin1Char('\n'), 0, 0), "Unable to write to blocked/Language/Default.ini");
    }
    EXPECT_EQ(window.volume->text(), "Volume");
}

TEST_F(LanguagePackTest, FindsALanguageFileWhateverTheCaseOfItsName)
{
    put(QStringLiteral("Language/ENGLISH.INI"), QStringLiteral("[Form1]\r\n000000=English player\r\n"));
    TestWindow window;
    window.language->loadLanguage(QStringLiteral("English"));

    EXPECT_EQ(window.windowTitle(), "English player");
    // On a case-sensitive file system a missed match would leave a second file here. The next
    // check shows that missing captions go into the file that was found.
    EXPECT_EQ(QDir(QStringLiteral("Language")).entryList(QDir::Files), QStringList {"ENGLISH.INI"});
    EXPECT_TRUE(get(QStringLiteral("Language/ENGLISH.INI")).contains(QStringLiteral("000007=Volume")));
}

TEST_F(LanguagePackTest, EmptyDirectoryAndSectionNamesGetTheirDefaults)
{
    TestWindow window;
    // The empty folder name is replaced during the load, and the property then reports the
    // replacement, as it does for the section name.
    window.language->setLangDir(QString());
    window.language->loadLanguage(QString());
    EXPECT_EQ(window.language->langDir(), "Language");
    EXPECT_EQ(window.language->pageLayout(), "Form1");
    EXPECT_TRUE(QFile::exists(defaultFile()));

    // An explicit section name wins over the object name. The file has no such section yet, so the
    // texts are harvested again under [Main].
    window.language->setPageLayout(QStringLiteral("Main"));
    window.language->loadLanguage(QString());
    EXPECT_TRUE(get(defaultFile()).contains(QStringLiteral("[Main]\r\n000000=Player\r\n")));
}

TEST_F(LanguagePackTest, ReportsProgressPerComponentThenDone)
{
    TestWindow window;
    QSignalSpy progress(window.language, &platform::LanguagePack::progress);
    QSignalSpy done(window.language, &platform::LanguagePack::done);
    window.language->loadLanguage(QString());

    const int total = static_cast<int>(window.findChildren<QObject*>().size());
    // An ASSERT, because the indexing below needs this many recorded signals. The count covers
    // nested children as well, including those Qt creates inside its own widgets.
    ASSERT_EQ(progress.count(), total + 1);
    for (int i = 0; i < total; ++i)
        EXPECT_EQ(progress.at(i), QVariantList({total, i}));
    EXPECT_EQ(progress.at(total), QVariantList({1, 1}));
    EXPECT_EQ(done.count(), 1);
}

TEST_F(LanguagePackTest, VersionIsFixed)
{
    TestWindow window;
    // setProperty succeeds because the property has a setter, but that setter discards the value.
    EXPECT_TRUE(window.language->setProperty("version", QStringLiteral("9.9")));
    EXPECT_EQ(window.language->property("version").toString(), "0.1");
}

} // namespace
