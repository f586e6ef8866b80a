/*
 * Runs Registry against a real store file in a temporary folder, to which an environment variable
 * points it. The tests open a key, write, and then look at the bytes on disk or read through a
 * second handle. Others change, break or lock the file behind an open handle and check the error
 * texts, the renamed file and the notice that the handle keeps until it is asked. The last ones
 * deal with telling a changed store from one already read, by its modification time or after a
 * write from outside.
 */
#include "platform/core/AtomicFile.h"
#include "platform/registry/Registry.h"
#include "platform/testing/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <thread>

namespace {

using platform::Registry;
using platform::RegistryRoot;
using testing_support::errorOf;

// Points the store at a temporary file for the test and restores the environment afterwards.
class RegistryFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = qgetenv("SUITE_REGISTRY_FILE");
        // qgetenv gives an empty array both for an unset variable and for an empty one, so
        // TearDown needs this flag to know whether to set or unset it.
        hadSaved_ = qEnvironmentVariableIsSet("SUITE_REGISTRY_FILE");
        qputenv("SUITE_REGISTRY_FILE", store().toLocal8Bit());
        // The recorder outlives a single test; emptied here, what it holds later belongs to the
        // current one.
        testing_support::messageBoxes().clear();
    }
    void TearDown() override
    {
        if (hadSaved_)
            qputenv("SUITE_REGISTRY_FILE", saved_);
        else
            qunsetenv("SUITE_REGISTRY_FILE");
    }

    QString store() const { return dir_.filePath("registry.reg"); }
    // A missing file gives a marker instead of an empty array, so a test can tell no store from an
    // empty one.
    QByteArray content() const
    {
        QFile f(store());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Writes in place, with no lock and no rename, as an editor might. A failed assertion leaves
    // this helper, not the test that called it.
    void put(const QByteArray& bytes) const
    {
        QFile f(store());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // Sorted by name, so registry.reg comes before its renamed copies, which lets tests pick a
    // renamed file by index.
    QStringList filesInFolder() const { return QDir(dir_.path()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir dir_;

private:
    QByteArray saved_;
    bool hadSaved_ = false;
};

// ResetHighScores of the single-player game, in its order.
void resetHighScores(Registry& reg)
{
    // Leaves the order Pinewick, Name1, Score1, Name2, Score2 and so on in the file; the expected
    // bytes below depend on it.
    reg.WriteString("Pinewick", "true");
    for (int i = 1; i <= 5; ++i) {
        reg.WriteString(QStringLiteral("Name%1").arg(i), QString::fromUtf8("匿名"));
        reg.WriteInteger(QStringLiteral("Score%1").arg(i), 0);
    }
}

TEST_F(RegistryFile, HighScoreTableIsWrittenAndReadByASecondInstance)
{
    {
        // The first handle is gone before the second opens, so nothing can come from the state of
        // the first.
        Registry reg(RegistryRoot::LocalMachine);
        ASSERT_TRUE(reg.OpenKey("Software\\Pinewick", true));
        // A missing text reads as empty and raises no error, unlike a missing integer.
        EXPECT_EQ(reg.ReadString("Pinewick"), "");
        resetHighScores(reg);
        // Overwrites a value already set, so it keeps its second place in the file; quotes and
        // backslashes must come through the escaping unchanged.
        reg.WriteString("Name1", QString::fromUtf8("小明 \"快手\" \\o/"));
        reg.WriteInteger("Score1", 15);
        // Stored as the unsigned pattern ffffffff and read back as -1.
        reg.WriteInteger("Score2", -1);
        reg.CloseKey();
    }
    Registry second;
    ASSERT_TRUE(second.OpenKey("Software\\Pinewick", false));
    EXPECT_EQ(second.ReadString("Pinewick"), "true");
    EXPECT_EQ(second.ReadString("Name1"), QString::fromUtf8("小明 \"快手\" \\o/"));
    EXPECT_EQ(second.ReadString("Name5"), QString::fromUtf8("匿名"));
    EXPECT_EQ(second.ReadInteger("Score1"), 15);
    EXPECT_EQ(second.ReadInteger("Score2"), -1);
    EXPECT_EQ(second.ReadInteger("Score5"), 0);

    const QByteArray expected = QString::fromUtf8("REGEDIT4\r\n"
                                                  "\r\n"
                                                  "[HKEY_LOCAL_MACHINE\\Software]\r\n"
                                                  "\r\n"
                                                  "[HKEY_LOCAL_MACHINE\\Software\\Pinewick]\r\n"
                                                  "\"Pinewick\"=\"true\"\r\n"
                                                  "\"Name1\"=\"小明 \\\"快手\\\" \\\\o/\"\r\n"
                                                  "\"Score1\"=dword:0000000f\r\n"
                                                  "\"Name2\"=\"匿名\"\r\n"
                                                  "\"Score2\"=dword:ffffffff\r\n"
                                                  "\"Name3\"=\"匿名\"\r\n"
                                                  "\"Score3\"=dword:00000000\r\n"
                                                  "\"Name4\"=\"匿名\"\r\n"
                                                  "\"Score4\"=dword:00000000\r\n"
                                                  "\"Name5\"=\"匿名\"\r\n"
                                                  "\"Score5\"=dword:00000000\r\n"
                                                  "\r\n")
                                    .toUtf8();
    EXPECT_EQ(content(), expected);
    EXPECT_EQ(filesInFolder(), QStringList {"registry.reg"}); // no temporary or lock file left
}

TEST_F(RegistryFile, FileTypeRegistrationUnderClassesRoot)
{
    Registry reg(RegistryRoot::ClassesRoot);
    const QString program = "/opt/tune deck/tunedeck";
    for (auto [ext, progId] : {std::pair {".wma", "qavrinfile"}, std::pair {".mp3", "qavrin1file"}}) {
        ASSERT_TRUE(reg.OpenKey(ext, true));
        reg.WriteString("", progId);
        // Closing returns to the root; otherwise the next relative path would open below the
        // extension's key.
        reg.CloseKey();
        ASSERT_TRUE(reg.OpenKey(progId, true));
        reg.WriteString("", QString::fromUtf8("Vesk播放器"));
        reg.CloseKey();
        ASSERT_TRUE(reg.OpenKey(QString(progId) + "\\DefaultIcon", true));
        reg.WriteString("", program);
        reg.CloseKey();
        ASSERT_TRUE(reg.OpenKey(QString(progId) + "\\shell\\open\\command", true));
        reg.WriteString("", program + " \"%1\"");
        reg.CloseKey();
    }
    const QByteArray expected
        = QString::fromUtf8("REGEDIT4\r\n"
                            "\r\n[HKEY_CLASSES_ROOT\\.mp3]\r\n@=\"qavrin1file\"\r\n"
                            "\r\n[HKEY_CLASSES_ROOT\\.wma]\r\n@=\"qavrinfile\"\r\n"
                            "\r\n[HKEY_CLASSES_ROOT\\qavrin1file]\r\n@=\"Vesk播放器\"\r\n"
                            "\r\n[HKEY_CLASSES_ROOT\\qavrin1file\\DefaultIcon]\r\n"
                            "@=\"/opt/tune deck/tunedeck\"\r\n"
                            "\r\n[HKEY_CLASSES_ROOT\\qavrin1file\\shell]\r\n"
                            "\r\n[HKEY_CLASSES_ROOT\\qavrin1file\\shell\\open]\r\n"
                            "\r\n[HKEY_CLASSES_ROOT\\qavrin1file\\shell\\open\\command]\r\n"
                            "@=\"/opt/tune deck/tunedeck \\\"%1\\\"\"\r\n"
                            "\r\n[HKEY_CLASSES_ROOT\\qavrinfile]\r\n@=\"Vesk播放器\"\r\n"
                            "\r\n[HKEY_CLASSES_ROOT\\qavrinfile\\DefaultIcon]\r\n"
                            "@=\"/opt/tune deck/tunedeck\"\r\n"
                            "\r\n[HKEY_CLASSES_ROOT\\qavrinfile\\shell]\r\n"
                            "\r\n[HKEY_CLASSES_ROOT\\qavrinfile\\shell\\open]\r\n"
                            "\r\n[HKEY_CLASSES_ROOT\\qavrinfile\\shell\\open\\command]\r\n"
                            "@=\"/opt/tune deck/tunedeck \\\"%1\\\"\"\r\n"
                            "\r\n")
              .toUtf8();
    EXPECT_EQ(content(), expected);
    // Existing values are replaced in place.
    ASSERT_TRUE(reg.OpenKey(".mp3", true));
    // Writes the text that is already there: the file must stay the same byte for byte, with the
    // value neither moved nor doubled.
    reg.WriteString("", "qavrin1file");
    EXPECT_EQ(content(), expected);
}

TEST_F(RegistryFile, KeysAndValuesExistAndNamesIgnoreCase)
{
    Registry reg;
    EXPECT_FALSE(reg.KeyExists("Software\\Pinewick"));
    // Opening without leave to create reports a missing key by returning false.
    EXPECT_FALSE(reg.OpenKey("Software\\Pinewick", false));
    EXPECT_EQ(content(), "<missing>"); // looking creates nothing
    // The outer backslashes name no empty key: the leading one starts the path at the root and the
    // trailing one is dropped.
    ASSERT_TRUE(reg.OpenKey("\\Software\\Pinewick\\", true));
    // A key is open now, so the leading backslash is what keeps the path from being taken relative
    // to it.
    EXPECT_TRUE(reg.KeyExists("\\software\\PINEWICK"));
    EXPECT_TRUE(reg.KeyExists("\\Software"));
    EXPECT_FALSE(Registry(RegistryRoot::ClassesRoot).KeyExists("Software"));
    EXPECT_FALSE(reg.ValueExists("Score1"));
    reg.WriteInteger("Score1", 3);
    EXPECT_TRUE(reg.ValueExists("score1"));
    EXPECT_EQ(reg.ReadInteger("SCORE1"), 3);
    // The default value does not come with the key; it exists once something has been written to
    // it.
    EXPECT_FALSE(reg.ValueExists(""));
    reg.WriteString("", "d");
    EXPECT_TRUE(reg.ValueExists(""));
    // A relative path opens below the open key.
    ASSERT_TRUE(reg.OpenKey("Sub", true));
    EXPECT_TRUE(reg.KeyExists("\\Software\\Pinewick\\Sub"));
    reg.CloseKey();
    EXPECT_FALSE(reg.ValueExists("Score1"));
    EXPECT_EQ(reg.ReadString("Score1"), "");
}

TEST_F(RegistryFile, ReadErrorsUseTheWrapperTexts)
{
    Registry reg;
    ASSERT_TRUE(reg.OpenKey("Software\\Pinewick", true));
    reg.WriteString("Pinewick", "true");
    reg.WriteInteger("Score1", 7);
    EXPECT_EQ(reg.ReadString("Name1"), "");
    const auto missing = [this](const QString& name) {
        return QString::fromUtf8("无法读取注册表值“%1”：注册表存储文件“%2”中没有这个值。").arg(name, store());
    };
    const auto wrongType = [this](const QString& name) {
        return QString::fromUtf8("注册表值“%1”的数据类型不对。请在注册表存储文件“%2”中改正或删除这个值。")
            .arg(name, store());
    };
    EXPECT_EQ(errorOf([&] { reg.ReadInteger("Score2"); }), missing("Score2"));
    EXPECT_EQ(errorOf([&] { reg.ReadInteger("Pinewick"); }), wrongType("Pinewick"));
    EXPECT_EQ(errorOf([&] { reg.ReadString("Score1"); }), wrongType("Score1"));
    reg.CloseKey();
    // With no key open the write has nowhere to go; the message is one line, with no cause below
    // it.
    EXPECT_EQ(
        errorOf([&] { reg.WriteString("Name1", "x"); }), QString::fromUtf8("无法写入注册表值“Name1”。"));
    EXPECT_EQ(errorOf([&] { reg.ReadInteger("Score1"); }), missing("Score1"));
}

TEST_F(RegistryFile, KeyThatCannotBeCreatedNamesTheKeyAndWhy)
{
    Registry reg;
    // In the store a key stands on one line and ends at the line break, so a name with a break in
    // it could not be read back.
    EXPECT_EQ(errorOf([&] { reg.OpenKey("Software\\Bad\nName", true); }),
        QString::fromUtf8("无法创建注册表项“Software\\Bad\nName”。\n项名称中不能有换行符。"));
    // The store's folder cannot be made: a file stands where the folder should be.
    put("not a folder");
    const QString inner = store() + "/inner";
    // Replaces the fixture's path for this test; TearDown still puts back what stood before SetUp.
    qputenv("SUITE_REGISTRY_FILE", (inner + "/registry.reg").toLocal8Bit());
    // Three lines from the outside in: the key, the store file, then the folder that could not be
    // made.
    EXPECT_EQ(errorOf([&] { reg.OpenKey("Software\\Pinewick", true); }),
        QString::fromUtf8(
            "无法创建注册表项“Software\\Pinewick”。\n无法写入注册表存储文件“%1/registry.reg”。\n"
            "无法创建文件夹“%1”。请检查上一级文件夹的写入权限。")
            .arg(inner));
    EXPECT_FALSE(reg.OpenKey("Software\\Pinewick", false));
}

// Another program holds the lock past the time-out: the error says which one.
TEST_F(RegistryFile, WriteBlockedByTheLockNamesItsHolder)
{
    Registry reg;
    // Done before the lock is taken, since creating a key writes to the store.
    ASSERT_TRUE(reg.OpenKey("Software\\Pinewick", true));
    QLockFile holder(store() + ".lock");
    // A time-out of 0 tries once without waiting. QLockFile also shuts out another lock object in
    // the same process, so no second program is needed.
    ASSERT_TRUE(holder.tryLock(0));
    const QString text = errorOf([&] { reg.WriteInteger("Score1", 1); });
    const QStringList lines = text.split('\n');
    ASSERT_EQ(lines.size(), 3) << text.toStdString();
    EXPECT_EQ(lines[0], QString::fromUtf8("无法写入注册表值“Score1”。"));
    EXPECT_EQ(lines[1], QString::fromUtf8("无法写入注册表存储文件“%1”。").arg(store()));
    EXPECT_TRUE(lines[2].startsWith(QString::fromUtf8("锁文件“%1.lock”已被").arg(store())))
        << text.toStdString();
    // The holder lives in this process, so the number named is our own.
    EXPECT_TRUE(lines[2].contains(QString::number(QCoreApplication::applicationPid()))) << text.toStdString();
    holder.unlock();
    // The failed write leaves the handle usable: the same call succeeds once the lock is free.
    reg.WriteInteger("Score1", 1);
    EXPECT_EQ(reg.ReadInteger("Score1"), 1);
}

TEST_F(RegistryFile, WritersChangeOnlyTheValuesTheyWrite)
{
    Registry first;
    Registry second;
    // Both handles are open before the first value is written, so a handle that wrote back what it
    // saw on opening would wipe out the other's values.
    ASSERT_TRUE(first.OpenKey("Software\\Pinewick", true));
    ASSERT_TRUE(second.OpenKey("Software\\Pinewick", true));
    first.WriteString("Name1", "first");
    second.WriteString("Name2", "second");
    first.WriteInteger("Score1", 1);
    second.WriteString("Name1", "second"); // last writer wins for that value
    Registry reader;
    ASSERT_TRUE(reader.OpenKey("Software\\Pinewick", false));
    EXPECT_EQ(reader.ReadString("Name1"), "second");
    EXPECT_EQ(reader.ReadString("Name2"), "second");
    EXPECT_EQ(reader.ReadInteger("Score1"), 1);

    // A key removed behind an open handle comes back with the next write.
    put("REGEDIT4\r\n\r\n");
    first.WriteInteger("Score2", 2);
    // The reader opened its key before the file was replaced and still finds it, so an open key is
    // looked up again in the current store.
    EXPECT_EQ(reader.ReadInteger("Score2"), 2);
    // The write brings back the key, not its old values.
    EXPECT_FALSE(reader.ValueExists("Name1"));
}

TEST_F(RegistryFile, ConcurrentWritersLoseNothing)
{
    constexpr int writesEach = 6;
    // Each thread has its own handle and its own prefix, so the twelve values never overlap. One
    // would be lost if two writers read the same version of the store and the later write covered
    // the earlier.
    auto writer = [](QString prefix) {
        Registry reg;
        reg.OpenKey("Software\\Pinewick", true);
        for (int i = 0; i < writesEach; ++i)
            reg.WriteInteger(prefix + QString::number(i), i);
    };
    std::thread a(writer, QString("A"));
    std::thread b(writer, QString("B"));
    a.join();
    b.join();
    Registry reader;
    ASSERT_TRUE(reader.OpenKey("Software\\Pinewick", false));
    for (int i = 0; i < writesEach; ++i) {
        EXPECT_EQ(reader.ReadInteger("A" + QString::number(i)), i);
        EXPECT_EQ(reader.ReadInteger("B" + QString::number(i)), i);
    }
}

// The registry shows nothing itself: the handle that met the broken store hands the notice over once.
TEST_F(RegistryFile, UnparsableStoreIsSetAsideAndNoticedOnce)
{
    // The quote before unclosed has no partner, so the parser runs to the end of the text and
    // refuses it.
    const QByteArray broken
        = "REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\Software\\Pinewick]\r\n\"Name1\"=\"unclosed\r\n";
    put(broken);
    Registry reg;
    // This first look at the store is what meets the damage; the key counts as absent, and no
    // error is raised.
    EXPECT_FALSE(reg.KeyExists("Software\\Pinewick"));
    const std::optional<platform::Error> notice = reg.takeStoreNotice();
    ASSERT_TRUE(notice);
    // The notice, then why the store could not be read on the line below.
    const QStringList lines = notice->text().split('\n');
    ASSERT_EQ(lines.size(), 2) << notice->text().toStdString();
    EXPECT_TRUE(lines[0].contains(store())) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].endsWith(QString::fromUtf8("缺少右引号"))) << lines[1].toStdString();

    const QStringList files = filesInFolder();
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files[0].startsWith("registry.reg.broken-")) << files[0].toStdString();
    QFile aside(dir_.filePath(files[0]));
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    EXPECT_EQ(aside.readAll(), broken);
    EXPECT_TRUE(lines[0].contains(files[0])) << lines[0].toStdString();

    ASSERT_TRUE(reg.OpenKey("Software\\Pinewick", true));
    reg.WriteString("Pinewick", "true");
    EXPECT_EQ(reg.ReadString("Pinewick"), "true");
    EXPECT_FALSE(reg.takeStoreNotice());
    Registry other;
    EXPECT_TRUE(other.KeyExists("Software\\Pinewick"));
    EXPECT_FALSE(other.takeStoreNotice());
    EXPECT_TRUE(testing_support::messageBoxes().shown.empty());
}

// Two broken stores met before the caller asks: the user hears of both, in one error.
TEST_F(RegistryFile, TwoStoresSetAsideBeforeTheCallerAsksAreBothTold)
{
    Registry reg;
    put("garbage");
    EXPECT_FALSE(reg.KeyExists("Software"));
    put("REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\Software\r\n");
    EXPECT_FALSE(reg.KeyExists("Software"));
    const std::optional<platform::Error> notice = reg.takeStoreNotice();
    ASSERT_TRUE(notice);
    const QStringList files = filesInFolder();
    // The two renamed files need different names even when made right after each other, or the
    // second would take the place of the first.
    ASSERT_EQ(files.size(), 2) << files.join(' ').toStdString();
    for (const QString& aside : files)
        EXPECT_TRUE(notice->text().contains(aside)) << notice->text().toStdString();
    EXPECT_FALSE(reg.takeStoreNotice());
}

TEST_F(RegistryFile, UnparsableStoreFoundByAWriteIsKeptToo)
{
    Registry reg;
    ASSERT_TRUE(reg.OpenKey("Software\\Pinewick", true));
    put("garbage"); // broken behind the open handle: the write is the first to meet it
    // The write does not fail: it sets the broken file aside and goes on with a new store.
    reg.WriteInteger("Score1", 1);
    const std::optional<platform::Error> notice = reg.takeStoreNotice();
    ASSERT_TRUE(notice);
    EXPECT_TRUE(notice->text().contains(QString::fromUtf8("已改名"))) << notice->text().toStdString();
    EXPECT_TRUE(notice->text().endsWith(QString::fromUtf8("第一行不是 REGEDIT4")))
        << notice->text().toStdString();
    EXPECT_EQ(filesInFolder().size(), 2);
    EXPECT_EQ(reg.ReadInteger("Score1"), 1);
    EXPECT_FALSE(reg.takeStoreNotice());
    EXPECT_TRUE(testing_support::messageBoxes().shown.empty());
}

// A chain of `levels` keys named `name`, as a path below the root.
QString keyChain(int levels, const QString& name = QStringLiteral("a"))
{
    QStringList names;
    for (int i = 0; i < levels; ++i)
        names << name;
    return names.join(QLatin1Char('\\'));
}

// As the registry refuses to create them: keys more than 512 levels below the root (counted from
// the root, also below an open key) and names of more than 255 characters.
TEST_F(RegistryFile, KeysBeyondTheRegistrysLimitsCannotBeCreated)
{
    const struct {
        const char* what;
        QString path;
        bool created;
    } cases[] = {
        {"512 levels", keyChain(512), true},
        {"513 levels", keyChain(513), false},
        {"name of 255", QString(255, QLatin1Char('k')), true},
        {"name of 256", QString(256, QLatin1Char('k')), false},
        {"name of 256 deep down", QStringLiteral("Software\\") + QString(256, QLatin1Char('m')), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Registry reg;
        if (c.created) {
            ASSERT_TRUE(reg.OpenKey(c.path, true));
            EXPECT_TRUE(reg.KeyExists(QLatin1Char('\\') + c.path));
            continue;
        }
        // A refused key must leave the file as it was, without a partial chain of parents such as
        // Software.
        const QByteArray before = content();
        const QStringList lines = errorOf([&] { reg.OpenKey(c.path, true); }).split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines[0], QString::fromUtf8("无法创建注册表项“%1”。").arg(c.path));
        EXPECT_FALSE(lines[1].isEmpty());
        EXPECT_FALSE(reg.KeyExists(c.path));
        EXPECT_EQ(content(), before);
    }

    Registry reg;
    // Depth is counted from the root, not from the open key: 500 and 12 more make 512 and pass,
    // while 500 and 13 make 513, the number in the message.
    ASSERT_TRUE(reg.OpenKey(keyChain(500), true));
    ASSERT_TRUE(reg.OpenKey(keyChain(12), true));
    // Needed to get back to level 500, as the second open went on to level 512.
    reg.CloseKey();
    ASSERT_TRUE(reg.OpenKey(keyChain(500), false));
    EXPECT_TRUE(errorOf([&] {
        reg.OpenKey(keyChain(13), true);
    }).endsWith(QString::fromUtf8("注册表项最多只能有 512 层，这个项有 513 层。")));
}

// A small file with one key 100,000 levels deep is a store the registry could never have written:
// it is set aside like any store that cannot be read, the user hears of it once, and work goes on.
TEST_F(RegistryFile, StoreWithAKeyFarTooDeepIsSetAsideWithOneNotice)
{
    QByteArray deep = "REGEDIT4\r\n[HKEY_CLASSES_ROOT";
    for (int i = 0; i < 100000; ++i)
        deep += "\\a";
    deep += "]\r\n";
    put(deep);

    // What a start does through one handle: look, create, write.
    Registry reg(RegistryRoot::ClassesRoot);
    // The look meets the broken store; the calls after it then work on a new one.
    EXPECT_FALSE(reg.KeyExists(".mp3"));
    ASSERT_TRUE(reg.OpenKey(".mp3", true));
    reg.WriteString("", "qavrin1file");
    EXPECT_EQ(reg.ReadString(""), "qavrin1file");
    const std::optional<platform::Error> taken = reg.takeStoreNotice();
    ASSERT_TRUE(taken);
    const QString notice = taken->text();
    EXPECT_EQ(notice.count(QLatin1Char('\n')), 1) << notice.toStdString(); // one notice and its cause
    // What follows the first line break is the cause, in the parser's own words. The parser stops
    // at level 513, so the message does not depend on how deep the chain goes.
    EXPECT_TRUE(notice.section(QLatin1Char('\n'), 1).contains(QString::fromUtf8("项的层数超过 512 层")))
        << notice.toStdString();

    const QStringList files = filesInFolder();
    ASSERT_EQ(files.size(), 2) << files.join(' ').toStdString();
    EXPECT_TRUE(notice.contains(files[1])) << notice.toStdString();
    QFile aside(dir_.filePath(files[1]));
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    EXPECT_EQ(aside.readAll(), deep);
    EXPECT_EQ(content(), "REGEDIT4\r\n\r\n[HKEY_CLASSES_ROOT\\.mp3]\r\n@=\"qavrin1file\"\r\n\r\n");

    Registry later(RegistryRoot::ClassesRoot);
    EXPECT_TRUE(later.KeyExists(".mp3"));
    EXPECT_FALSE(later.takeStoreNotice());
    EXPECT_FALSE(reg.takeStoreNotice());
}

TEST_F(RegistryFile, HandEditedStoreKeepsWhatTheProgramsDoNotWrite)
{
    // LF line ends, a comment, a parent left out and hex data over two lines: a valid store, yet
    // not in the form that serialize gives.
    put("REGEDIT4\n; notes\n[HKEY_LOCAL_MACHINE\\Software\\Other]\n\"Bin\"=hex:01,02,\\\n  03\n");
    Registry reg;
    ASSERT_TRUE(reg.OpenKey("Software\\Other", true));
    reg.WriteInteger("N", 1);
    // The first write puts the whole file in the store's own form: CR LF, the parent Software
    // added, the comment gone. The hex data stays as it was, its indented second line included.
    EXPECT_EQ(content(),
        "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Software]\r\n"
        "\r\n[HKEY_LOCAL_MACHINE\\Software\\Other]\r\n\"Bin\"=hex:01,02,\\\r\n  03\r\n"
        "\"N\"=dword:00000001\r\n\r\n");
    EXPECT_TRUE(errorOf([&] {
        reg.ReadInteger("Bin");
    }).startsWith(QString::fromUtf8("注册表值“Bin”的数据类型不对。")));
}

TEST(RegistryPath, OverrideThenXdgConfigThenHome)
{
    // There is no fixture here, so the test keeps and restores both variables itself.
    const QByteArray savedStore = qgetenv("SUITE_REGISTRY_FILE");
    const QByteArray savedXdg = qgetenv("XDG_CONFIG_HOME");
    qputenv("SUITE_REGISTRY_FILE", "/tmp/x/store.reg");
    EXPECT_EQ(platform::registryStorePath(), "/tmp/x/store.reg");
    qunsetenv("SUITE_REGISTRY_FILE");
    qputenv("XDG_CONFIG_HOME", "/tmp/cfg");
    EXPECT_EQ(platform::registryStorePath(), "/tmp/cfg/tunedeck/registry.reg");
    // A relative path is passed over, as the XDG base directory specification asks, and the home
    // folder is used.
    qputenv("XDG_CONFIG_HOME", "relative/cfg");
    EXPECT_EQ(platform::registryStorePath(), QDir::homePath() + "/.config/tunedeck/registry.reg");
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(platform::registryStorePath(), QDir::homePath() + "/.config/tunedeck/registry.reg");
    if (!savedXdg.isEmpty())
        qputenv("XDG_CONFIG_HOME", savedXdg);
    if (!savedStore.isEmpty())
        qputenv("SUITE_REGISTRY_FILE", savedStore);
}

} // namespace

namespace {

using RegistryVersions = RegistryFile;

// Readers keep one parse while the file stays the same version, so each version must look new,
// even when writes come faster than the file system's clock moves: every write's modification
// time is later than that of the version it replaces.
TEST_F(RegistryVersions, EveryWriteLeavesALaterModificationTime)
{
    Registry reg;
    ASSERT_TRUE(reg.OpenKey("Software\\Pinewick", true));
    reg.WriteInteger("Score1", 0);
    // Seconds and nanoseconds as a pair, which compares seconds first and so orders the times
    // correctly.
    const auto modified = [this] {
        struct stat info { };
        EXPECT_EQ(::stat(QFile::encodeName(store()).constData(), &info), 0);
        return std::pair(info.st_mtim.tv_sec, info.st_mtim.tv_nsec);
    };
    // As if the clock had not moved since: the current version's time is ahead of it.
    timespec ahead {};
    ::clock_gettime(CLOCK_REALTIME, &ahead);
    // With the file dated an hour ahead, a write that took the clock's time would look older than
    // the version it replaces.
    ahead.tv_sec += 3600;
    // utimensat takes the access time, then the modification time; UTIME_OMIT leaves the first as
    // it is.
    const timespec times[2] = {{0, UTIME_OMIT}, ahead};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(store()).constData(), times, 0), 0);
    auto before = modified();
    for (int i = 1; i <= 3; ++i) {
        reg.WriteInteger("Score1", i); // the same size every time
        const auto after = modified();
        EXPECT_GT(after, before) << "write " << i;
        // Each round has to pass the time left by the round before, so one step beyond the
        // starting time is not enough.
        before = after;
    }
}

// What another program wrote is read, however recently this process read the store.
TEST_F(RegistryVersions, AnotherProgramsWriteIsReadAtOnce)
{
    Registry reg;
    ASSERT_TRUE(reg.OpenKey("Software\\Pinewick", true));
    reg.WriteInteger("Score1", 1);
    // Reads once, so that any parse kept for this version exists when the file changes.
    EXPECT_EQ(reg.ReadInteger("Score1"), 1);
    const QByteArray mine = content();
    QByteArray theirs = mine;
    // One digit changes and the length does not, so the size cannot give the change away.
    theirs.replace("dword:00000001", "dword:00000002"); // the same size
    platform::writeFileAtomically(store(), theirs);
    EXPECT_EQ(reg.ReadInteger("Score1"), 2);
    // Had the write started from the earlier parse, Score1 would fall back to 1.
    reg.WriteString("Name1", "x"); // a write starts from their version too
    EXPECT_EQ(reg.ReadInteger("Score1"), 2);
    put("REGEDIT4\r\n"); // edited in place
    EXPECT_FALSE(reg.ValueExists("Score1"));
}

} // namespace
