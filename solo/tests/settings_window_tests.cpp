// The settings file as the window uses it: read at start-up and applied, written at close and
// only then, and the two option dialogs opened from the menu.
#include "platform/media/MediaDevice.h"
#include "platform/menus/MenuCommands.h"
#include "platform/testing/TestSupport.h"
#include "solo/BufferedPaintBox.h"
#include "solo/GameDrawing.h"
#include "solo/KeyBindingDialog.h"
#include "solo/SoloWindow.h"
#include "solo/tests/support/SoloWindowFixture.h"
#include "solo/tests/support/TestFiles.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace solo {
namespace {

using testing::crlf;
using testing_support::messageBoxes;

class SettingsWindowTest : public testing::SoloWindowFixture {
protected:
    void SetUp() override { messageBoxes().clear(); }

    QString iniPath() const { return path("game.ini"); }
    void writeIni(const QByteArray& bytes) const { testing::writeFile(iniPath(), bytes); }
    QByteArray ini() const
    {
        return QFile::exists(iniPath()) ? testing::fileBytes(iniPath()) : QByteArray("(none)");
    }
    // A music file that plays, so that the start-up has nothing to say about it.
    QByteArray existingMusicLine() const
    {
        const QString music = path("theme.wav");
        testing::writeTone(music, 0.1);
        return "DefaultMusic=" + QFile::encodeName(music) + "\r\n";
    }
};

// Without game.ini the defaults hold; "game.mid" is looked for in the current folder.
TEST_F(SettingsWindowTest, FirstStartWithoutASettingsFile)
{
    const QString previous = QDir::currentPath();
    for (bool musicThere : {false, true}) {
        SCOPED_TRACE(musicThere ? "game.mid in the current folder" : "no game.mid");
        QTemporaryDir current;
        ASSERT_TRUE(QDir::setCurrent(current.path()));
        if (musicThere)
            testing::writeTone(QStringLiteral("game.mid"), 0.1);
        messageBoxes().clear();
        makeWindow();
        QDir::setCurrent(previous);
        EXPECT_EQ(solo->settings(), SoloSettings {});
        if (musicThere) {
            EXPECT_TRUE(messageBoxes().shown.empty());
        } else {
            ASSERT_EQ(messageBoxes().shown.size(), 1u);
            const auto& box = messageBoxes().shown[0];
            EXPECT_EQ(box.caption, QStringLiteral("提示"));
            EXPECT_EQ(box.text,
                QStringLiteral("没有缺省音乐文件,想消除此提示请在运行程序后指定一个背景音乐文件！"));
            EXPECT_EQ(box.icon, platform::MsgIcon::Information);
        }
        EXPECT_EQ(window->frameGeometry().size(), QSize(386, 475)) << "the least size";
        EXPECT_FALSE(QFile::exists(iniPath())) << "nothing is written before the close";
    }
}

TEST_F(SettingsWindowTest, StartUpAppliesTheFile)
{
    writeIni(crlf("[Setting]\n") + existingMusicLine()
        + crlf("SoundOpen=0\n"
               "GameBkColor=$0000FF\n"
               "WindowColor=$00FFFF\n"
               "LeftKey=97\n"
               "RightKey=122\n"
               "DirectDownKey=13\n"
               "Width=600\n"
               "Height=500\n"
               "UseImageBlock=0\n"));
    makeWindow();
    EXPECT_TRUE(messageBoxes().shown.empty());
    const SoloSettings& s = solo->settings();
    EXPECT_EQ(s.keys, (KeyBindings {97, 122, 40, 38, 13}));
    EXPECT_EQ(window->frameGeometry().size(), QSize(600, 500));
    const auto color = [](const QWidget* widget, QPalette::ColorRole role) {
        return platform::fromQColor(widget->palette().color(role));
    };
    const auto* memo = window->findChild<QPlainTextEdit*>(QStringLiteral("MemoShow"));
    EXPECT_EQ(color(memo, QPalette::Base), 0x0000FFu);
    const auto* label = window->findChild<QLabel*>(QStringLiteral("LabelMess"));
    EXPECT_EQ(color(label, QPalette::Window), 0x00FFFFu);
    EXPECT_EQ(color(label, QPalette::WindowText), 0x000000u);

    // Keypad 1 moves left, F11 right, Enter drops: bound keys act like any other. (A key that
    // is also a menu shortcut, such as F5, goes to its menu item first.)
    waitForWholePicture();
    start();
    pressKey(Qt::Key_1, Qt::KeypadModifier);
    pressKey(Qt::Key_1, Qt::KeypadModifier);
    EXPECT_EQ(game().position().x, 8);
    pressKey(Qt::Key_F11);
    EXPECT_EQ(game().position().x, 9);
    pressKey(Qt::Key_Return);
    EXPECT_EQ(game().score(), 15) << "dropped";
    EXPECT_TRUE(game().board().at(9, 26).filled);
    EXPECT_EQ(window->findChild<platform::MediaDevice*>(QStringLiteral("Sound"))->fileName(), QString())
        << "sound effects off";
    // Bevelled blocks: a light top-left edge, where the block picture has none.
    const QImage& buffer = window->findChild<BufferedPaintBox*>(QStringLiteral("PaintBox"))->buffer();
    EXPECT_EQ(platform::fromQColor(buffer.pixelColor(cellPixelX(9), cellPixelY(26))), 0xFFFFFFu);
}

// The file is written by the close, and only then: a run that ends otherwise leaves it as it was.
TEST_F(SettingsWindowTest, WrittenAtCloseOnly)
{
    const QByteArray handWritten = crlf("; my keys\n[Setting]\n") + existingMusicLine()
        + crlf("LeftKey=$41\n"
               "Width=600\n"
               "Height=500\n"
               "[Mine]\n"
               "note=kept\n");
    writeIni(handWritten);
    makeWindow();
    dialogs.then([](QDialog& dialog) {
        auto* field = dialog.findChild<KeyCaptureField*>(QStringLiteral("EditLeft"));
        field->setFocus();
        QTest::keyClick(field, Qt::Key_B);
        dialog.findChild<QPushButton*>(QStringLiteral("ButtonOk"))->click();
    });
    platform::invokeCommand(action("MenuKeyboard"));
    EXPECT_EQ(solo->settings().keys.left, 66);
    dropWindow();
    EXPECT_EQ(ini(), handWritten) << "no close, no write";

    makeWindow();
    dialogs.then([](QDialog& dialog) {
        auto* field = dialog.findChild<KeyCaptureField*>(QStringLiteral("EditLeft"));
        field->setFocus();
        QTest::keyClick(field, Qt::Key_B);
        dialog.findChild<QPushButton*>(QStringLiteral("ButtonOk"))->click();
    });
    platform::invokeCommand(action("MenuKeyboard"));
    EXPECT_TRUE(window->close()) << "no game was started: no question";
    EXPECT_EQ(dialogs.unexpected + dialogs.leftOpen, 0);
    QByteArray expected = handWritten;
    expected.replace("LeftKey=$41\r\n", "LeftKey=66\r\n");
    expected.replace("Height=500\r\n",
        crlf("Height=500\n"
             "BackImage=\n"
             "FullScreen=0\n"
             "SoundOpen=1\n"
             "ShowBkImage=1\n"
             "GameBkColor=4210688\n"
             "WindowColor=0\n"
             "RightKey=39\n"
             "DownKey=40\n"
             "ChangeKey=38\n"
             "DirectDownKey=16\n"
             "UseImageBlock=1\n"));
    EXPECT_EQ(ini(), expected) << "the missing keys join the section, the rest stays";
}

// A close after a run that changed nothing still writes every key in the writer's own form, in
// place.
TEST_F(SettingsWindowTest, CloseRewritesEveryKeyInItsOwnForm)
{
    const QByteArray music = existingMusicLine();
    writeIni(crlf("[Setting]\nLeftKey=$41\nSoundOpen=2\nGameBkColor=\"0x004000FF\"\n") + music
        + crlf("Width=600\nHeight=500\n; the end\n"));
    makeWindow();
    EXPECT_TRUE(window->close());
    EXPECT_EQ(ini(),
        crlf("[Setting]\nLeftKey=65\nSoundOpen=1\nGameBkColor=4194559\n") + music
            + crlf("Width=600\n"
                   "Height=500\n"
                   "BackImage=\n"
                   "FullScreen=0\n"
                   "ShowBkImage=1\n"
                   "WindowColor=0\n"
                   "RightKey=39\n"
                   "DownKey=40\n"
                   "ChangeKey=38\n"
                   "DirectDownKey=16\n"
                   "UseImageBlock=1\n"
                   "; the end\n"));
}

// A settings file that is there but cannot be read: one box at start-up naming it, the game runs
// with the defaults, and the close reports that it was not written over.
TEST_F(SettingsWindowTest, AnUnreadableFileIsReportedAndTheDefaultsHold)
{
    ASSERT_TRUE(QDir(program.path()).mkdir(QStringLiteral("game.ini")));
    makeWindow();
    std::vector<QString> texts;
    for (const auto& box : messageBoxes().shown)
        if (!box.text.startsWith(QStringLiteral("没有缺省音乐文件")))
            texts.push_back(box.text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_TRUE(texts[0].startsWith(QStringLiteral("无法读取设置文件 ") + iniPath()))
        << texts[0].toStdString();
    EXPECT_EQ(solo->settings(), SoloSettings {});
    EXPECT_EQ(window->frameGeometry().size(), QSize(386, 475)) << "the defaults are applied";

    messageBoxes().clear();
    EXPECT_TRUE(window->close());
    ASSERT_EQ(messageBoxes().shown.size(), 1u);
    EXPECT_EQ(messageBoxes().shown[0].icon, platform::MsgIcon::Error);
    EXPECT_TRUE(
        messageBoxes().shown[0].text.startsWith(QStringLiteral("没有保存设置：设置文件 ") + iniPath()))
        << messageBoxes().shown[0].text.toStdString();
    EXPECT_TRUE(QFileInfo(iniPath()).isDir());
}

TEST_F(SettingsWindowTest, AFailedWriteIsReportedAndTheWindowStillCloses)
{
    // A program folder that is gone by the close: nothing to read, nowhere to write.
    BricksoloOptions options;
    options.programFolder = path("gone") + QLatin1Char('/');
    makeWindow(std::move(options));
    messageBoxes().clear();
    EXPECT_TRUE(window->close());
    ASSERT_EQ(messageBoxes().shown.size(), 1u);
    EXPECT_EQ(messageBoxes().shown[0].icon, platform::MsgIcon::Error);
    EXPECT_TRUE(
        messageBoxes().shown[0].text.startsWith(QStringLiteral("无法保存设置文件 ") + path("gone/game.ini")))
        << messageBoxes().shown[0].text.toStdString();
}

// Both dialogs pause a running game first and leave it paused; while no game runs they leave the
// menus alone.
TEST_F(SettingsWindowTest, OptionDialogsPauseTheGame)
{
    for (const char* command : {"MenuSpeed", "MenuKeyboard"}) {
        for (bool running : {true, false}) {
            SCOPED_TRACE(::testing::Message() << command << (running ? " while running" : " while idle"));
            makeWindow();
            if (running)
                start();
            bool pausedInside = false;
            dialogs.then([&](QDialog& dialog) {
                pausedInside = !game().isRunning();
                dialog.findChild<QPushButton*>(QStringLiteral("ButtonOk"))->click();
            });
            ASSERT_TRUE(platform::invokeCommand(action(command)));
            EXPECT_EQ(dialogs.stepsLeft() + dialogs.unexpected + dialogs.leftOpen, 0);
            EXPECT_TRUE(pausedInside);
            EXPECT_EQ(game().isPaused(), running);
            EXPECT_EQ(action("MenuContinue")->isEnabled(), running);
            EXPECT_EQ(action("MenuStart")->isEnabled(), !running);
        }
    }
}

TEST_F(SettingsWindowTest, LevelChosenBeforeAGameIsTheLevelItStartsAt)
{
    makeWindow();
    dialogs.then([](QDialog& dialog) {
        dialog.findChild<QSlider*>(QStringLiteral("TrackBar1"))->setValue(4);
        dialog.findChild<QPushButton*>(QStringLiteral("ButtonOk"))->click();
    });
    platform::invokeCommand(action("MenuSpeed"));
    start();
    EXPECT_EQ(game().level(), 4);
    window->gravityTick();
    EXPECT_EQ(window->findChild<platform::Timer*>(QStringLiteral("MainTimer"))->interval(), 101);
}

} // namespace
} // namespace solo
