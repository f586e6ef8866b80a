// "更改皮肤" and "skin.ini": what is recorded when the user chooses, cancels or picks a broken skin.
#include "player/shell/SkinChoice.h"

#include "platform/core/Error.h"
#include "platform/core/Folders.h"
#include "platform/skin/SkinEngine.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace player;
using platform::skin::SkinEngine;

namespace {

// Builds the text of a loadable skin whose one varying part is its name, so a test can tell from
// currentSkinName() which file was applied.
QByteArray skinNamed(const QByteArray& name)
{
    return "[skin]\nformat = 1\nname = " + name + "\n[window]\nbackground = #000000\ntext = #ffffff\n[end]\n";
}

// Each test gets its own folder, engine and store. dir is declared before store because store's
// initializer reads dir.path(), and members are built in declaration order.
class SkinChoiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        write(QStringLiteral("one.skn"), skinNamed("One"));
        write(QStringLiteral("two.skn"), skinNamed("Two"));
        write(QStringLiteral("broken.skn"), "[skin]\nformat = 1\n");
    }
    // A failed open ends this helper alone, not SetUp; the fatal failure then keeps the test body
    // from running.
    void write(const QString& name, const QByteArray& bytes)
    {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The dialog's answers in turn; "" is a cancel.
    SkinFileQuestion answering(QStringList answers)
    {
        // The lambda is mutable because takeFirst() shortens its own copy of the answers. It also
        // captures the fixture to log questions in asked, so it must not outlive the test.
        return [this, answers](const QString& filter, const QString& startFolder) mutable {
            asked << filter + QLatin1Char('@') + startFolder;
            return answers.isEmpty() ? QString() : answers.takeFirst();
        };
    }
    // The store's record is compared in native separators, while the picker is answered with Qt's
    // forward slashes.
    QString path(const QString& name) const { return QDir::toNativeSeparators(dir.filePath(name)); }

    QTemporaryDir dir;
    SkinEngine engine;
    SkinChoiceStore store {dir.path()};
    QStringList asked;
};

} // namespace

TEST_F(SkinChoiceTest, ChosenSkinIsAppliedAndRecorded)
{
    EXPECT_TRUE(store.lastSkinFile().isEmpty());
    changeSkin(engine, store, answering({dir.filePath(QStringLiteral("one.skn"))}));
    EXPECT_EQ(engine.currentSkinName(), QStringLiteral("One"));
    EXPECT_EQ(store.lastSkinFile(), path(QStringLiteral("one.skn")));
    // Comparing the whole list checks filter and start folder together, and also that the question
    // was put exactly once. The start folder comes from the process's current folder, not from
    // dir.
    EXPECT_EQ(asked,
        QStringList {QStringLiteral("皮肤文件|*.skn@")
            + QDir(platform::currentFolder()).filePath(QStringLiteral("skins"))});
    // The file is a standard INI file in the program folder.
    QFile ini(dir.filePath(QStringLiteral("skin.ini")));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_TRUE(ini.readAll().startsWith("[vesk]"));
}

TEST_F(SkinChoiceTest, CancelledDialogKeepsTheFirstChoiceAndSkinningOn)
{
    changeSkin(engine, store, answering({dir.filePath(QStringLiteral("one.skn"))}));
    // Skinning is switched off first, so that isActive() at the end can be true only if the
    // cancelled change switched it back on.
    engine.setActive(false);
    changeSkin(engine, store, answering({}));
    EXPECT_EQ(store.lastSkinFile(), path(QStringLiteral("one.skn")));
    EXPECT_EQ(engine.currentSkinName(), QStringLiteral("One"));
    EXPECT_TRUE(engine.isActive());
}

TEST_F(SkinChoiceTest, BrokenSkinIsReportedAndChangesNothing)
{
    changeSkin(engine, store, answering({dir.filePath(QStringLiteral("one.skn"))}));
    engine.setActive(false);
    EXPECT_THROW(
        changeSkin(engine, store, answering({dir.filePath(QStringLiteral("broken.skn"))})), platform::Error);
    EXPECT_EQ(engine.currentSkinName(), QStringLiteral("One"));
    EXPECT_EQ(store.lastSkinFile(), path(QStringLiteral("one.skn")));
    EXPECT_TRUE(engine.isActive()); // switched on in either case
}

TEST_F(SkinChoiceTest, RecordedSkinComesBackAtStart)
{
    // An empty record and a missing file both leave the built-in skin without an error; a file
    // that exists is loaded.
    const struct {
        const char* recorded;
        const char* expected;
    } cases[] = {
        {"", "Tunedeck"},
        {"missing.skn", "Tunedeck"},
        {"two.skn", "Two"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.recorded);
        // Each round starts again from the built-in skin, so a result cannot be left over from the
        // row before.
        engine.applyBuiltInSkin();
        store.rememberSkinFile(*c.recorded ? path(QString::fromLatin1(c.recorded)) : QString());
        restoreChosenSkin(engine, store);
        EXPECT_EQ(engine.currentSkinName(), QString::fromLatin1(c.expected));
    }
    // Unlike the missing file above, a file that exists but cannot be loaded throws, and the
    // built-in skin stays in use.
    store.rememberSkinFile(path(QStringLiteral("broken.skn")));
    engine.applyBuiltInSkin();
    EXPECT_THROW(restoreChosenSkin(engine, store), platform::Error);
    EXPECT_EQ(engine.currentSkinName(), QStringLiteral("Tunedeck"));
}
