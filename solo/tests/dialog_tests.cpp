// The option dialogs on their own: the key-binding dialog's fields, pending codes and close
// check, and the level dialog's caption, slider and arithmetic.
#include "platform/testing/TestSupport.h"
#include "solo/HighScoreDialog.h"
#include "solo/KeyBindingDialog.h"
#include "solo/LevelDialog.h"
#include "solo/PlayerNameDialog.h"
#include "solo/SoloGame.h"
#include "solo/tests/ScriptedRandom.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

namespace solo {
namespace {

using testing_support::messageBoxes;

// Drives four dialogs by key presses and clicks and reads the outcome from the objects they work
// on. The key dialog writes into the fixture's KeyBindings, the level dialog into a SoloGame, the
// name dialog answers through result() and name(), and the score dialog only displays its table.
// In the fixtures open() builds a new dialog each time, so the data it starts from must be set
// before. Warnings are read from the shared messageBoxes() record, which is cleared around each
// key dialog test.
const char* const FieldNames[5] = {"EditDown", "EditLeft", "EditRight", "EditChange", "EditSpeed"};

class KeyDialogTest : public ::testing::Test {
protected:
    // The record of message boxes outlives the fixture, so boxes of an earlier test would be
    // counted by refusals().
    void SetUp() override { messageBoxes().clear(); }
    void TearDown() override { messageBoxes().clear(); }

    // Bindings must be set before this call. Waiting until the window is exposed lets the fields
    // take the focus for the key presses. A failed ASSERT leaves only this helper, not the test
    // that called it.
    void open()
    {
        dialog = std::make_unique<KeyBindingDialog>(bindings, nullptr);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    }
    KeyCaptureField* field(const char* name) const { return dialog->findChild<KeyCaptureField*>(name); }
    QPushButton* button(const char* name) const { return dialog->findChild<QPushButton*>(name); }
    // A key pressed with the focus in the field.
    void press(const char* name, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        field(name)->setFocus();
        QTest::keyClick(field(name), key, modifiers);
    }
    // Counts only boxes with this text and over the whole test, so a caller checking one action
    // compares the count before and after it.
    int refusals() const
    {
        int n = 0;
        for (const auto& box : messageBoxes().shown)
            n += box.text == QStringLiteral("您设置了无效键，请重新设置！") ? 1 : 0;
        return n;
    }

    // Declared before the dialog, and so destroyed after it, because the dialog works on this
    // object.
    KeyBindings bindings;
    std::unique_ptr<KeyBindingDialog> dialog;
};

TEST_F(KeyDialogTest, CaptionsLabelsAndTheBindingsShown)
{
    // The low 16 bits of this value are 65, so the field shows the A key.
    bindings.drop = 0x10000 + 65; // shown by its 16-bit key code
    open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("键盘设定"));
    EXPECT_EQ(dialog->objectName(), QStringLiteral("TSelectKeyForm"));
    EXPECT_EQ(dialog->findChild<QGroupBox*>()->title(), QStringLiteral("键盘设定"));
    QStringList labels;
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        labels << label->text();
    EXPECT_EQ(labels,
        (QStringList {QStringLiteral("方块下降"), QStringLiteral("向左移动"), QStringLiteral("向右移动"),
            QStringLiteral("旋转方块"), QStringLiteral("快速下降")}));
    // In the order of FieldNames: down, left, right, turn, fast drop. The last entry comes from
    // the changed binding, the others from the defaults.
    const char* const shown[5] = {"下方向键", "左方向键", "右方向键", "上方向键", "A键"};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(FieldNames[i]);
        EXPECT_EQ(field(FieldNames[i])->text(), QString::fromUtf8(shown[i]));
        EXPECT_TRUE(field(FieldNames[i])->isReadOnly());
        // The cursor stands behind the last character.
        EXPECT_EQ(field(FieldNames[i])->cursorPosition(), field(FieldNames[i])->text().size());
    }
    EXPECT_EQ(button("ButtonOk")->text(), QStringLiteral("确定"));
    EXPECT_TRUE(button("ButtonOk")->isDefault());
    EXPECT_EQ(button("ButtonCancel")->text(), QStringLiteral("取消"));
}

TEST_F(KeyDialogTest, KeysPressedInTheFieldsBecomeTheBindingsOnlyThroughOk)
{
    open();
    press("EditLeft", Qt::Key_A);
    press("EditRight", Qt::Key_F5);
    // The keypad modifier is what separates this key, stored as 97, from the 1 of the main row.
    press("EditChange", Qt::Key_1, Qt::KeypadModifier);
    press("EditSpeed", Qt::Key_Space);
    // While Ctrl itself is pressed the event carries its own modifier, and the field must still
    // take it as a key.
    press("EditDown", Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(field("EditLeft")->text(), QStringLiteral("A键"));
    EXPECT_EQ(field("EditRight")->text(), QStringLiteral("F5键"));
    EXPECT_EQ(field("EditChange")->text(), QStringLiteral("小键盘1键"));
    EXPECT_EQ(field("EditSpeed")->text(), QStringLiteral("空格键"));
    EXPECT_EQ(field("EditDown")->text(), QStringLiteral("Ctrl键"));
    EXPECT_EQ(bindings, KeyBindings {}) << "nothing before OK";
    button("ButtonOk")->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // The members are in another order than the fields: left 65 (A), right 116 (F5), down 17
    // (Ctrl), change 97 (keypad 1), drop 32 (space).
    EXPECT_EQ(bindings, (KeyBindings {65, 116, 17, 97, 32}));
}

TEST_F(KeyDialogTest, CancelKeepsTheBindings)
{
    open();
    press("EditLeft", Qt::Key_A);
    button("ButtonCancel")->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(bindings, KeyBindings {});
}

// An unbindable key shows "无效键" and keeps the field's earlier pending code; a field showing it
// blocks every way of closing.
TEST_F(KeyDialogTest, CloseCheckRefusesEveryWayOfClosing)
{
    open();
    press("EditLeft", Qt::Key_A);
    // F12 cannot be bound. The field shows that, but the code 65 from the A before it is still
    // pending.
    press("EditLeft", Qt::Key_F12);
    EXPECT_EQ(field("EditLeft")->text(), QStringLiteral("无效键"));
    struct Way {
        const char* what;
        std::function<void()> close;
        int refusals; // Esc is no way of closing: there is no cancel button
    };
    // OK stands last because it changes the bindings even when it is refused; the other ways leave
    // them alone.
    const Way ways[] = {
        {"Cancel", [this] { button("ButtonCancel")->click(); }, 1},
        {"the close box", [this] { dialog->close(); }, 1},
        {"Esc on a button",
            [this] {
                // The focus has to be on a button, since a field would take Esc as a key to bind.
                button("ButtonCancel")->setFocus();
                QTest::keyClick(button("ButtonCancel"), Qt::Key_Escape);
            },
            0},
        {"OK", [this] { button("ButtonOk")->click(); }, 1},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        // The record keeps growing from one way to the next, so only the difference counts.
        const int before = refusals();
        way.close();
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(refusals(), before + way.refusals);
    }
    const auto& box = messageBoxes().shown.back();
    EXPECT_EQ(box.caption, QStringLiteral("提示"));
    EXPECT_EQ(box.icon, platform::MsgIcon::Warning);
    // OK copied the pending codes before its check refused: A is bound already.
    EXPECT_EQ(bindings.left, 65);
    // A valid key lifts the block, so Cancel can close now. The pending B is dropped and the 65
    // written by the refused OK stays.
    press("EditLeft", Qt::Key_B);
    button("ButtonCancel")->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(bindings.left, 65) << "Cancel does not restore the earlier binding, nor takes the new";
}

TEST_F(KeyDialogTest, EnterBoundByHandShowsAsInvalidAndBlocksClosing)
{
    // 13 is the code of Enter, which presses OK and never reaches a field, so this value has to be
    // set from outside the dialog.
    bindings.left = 13;
    open();
    EXPECT_EQ(field("EditLeft")->text(), QStringLiteral("无效键"));
    button("ButtonCancel")->click();
    EXPECT_TRUE(dialog->isVisible());
    // The arrow replaces the invalid entry, after which OK closes and stores 37.
    press("EditLeft", Qt::Key_Left);
    button("ButtonOk")->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(bindings.left, 37);
}

// Tab moves on and Enter presses OK; neither reaches a field. Esc does reach it.
TEST_F(KeyDialogTest, TabAndEnterBelongToTheDialog)
{
    open();
    field("EditDown")->setFocus();
    QTest::keyClick(field("EditDown"), Qt::Key_Tab);
    // The unchanged text shows that the field did not capture the Tab.
    EXPECT_EQ(field("EditDown")->text(), QStringLiteral("下方向键"));
    EXPECT_TRUE(field("EditLeft")->hasFocus());
    EXPECT_EQ(field("EditLeft")->selectedText(), QString()) << "the text is not selected on focus";
    QTest::keyClick(field("EditLeft"), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(field("EditDown")->hasFocus());

    // S is still pending when Enter is pressed, so the stored 83 proves that Enter took the way of
    // OK.
    press("EditDown", Qt::Key_S);
    QTest::keyClick(field("EditDown"), Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible()) << "Enter pressed OK";
    EXPECT_EQ(bindings.down, 83);

    // The first dialog has closed, so the invalid key is tried in a new one.
    open();
    press("EditDown", Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(field("EditDown")->text(), QStringLiteral("无效键"));
    QTest::keyClick(field("EditDown"), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(dialog->isVisible()) << "keypad Enter pressed OK, and the check refused";
    // The Enter that closed the first dialog raised no warning, so this one comes from the keypad
    // Enter.
    EXPECT_EQ(refusals(), 1);
}

class LevelDialogTest : public ::testing::Test {
protected:
    // Starts from the game's current progress and replaces three values, so the rest stays
    // consistent. The game must be restored before the dialog is built, since the dialog takes its
    // level from it.
    void open(int level, std::int32_t score = 0, std::int32_t levelScore = 0)
    {
        SoloProgress progress = game.progress();
        progress.level = level;
        progress.score = score;
        progress.levelScore = levelScore;
        game.restoreProgress(progress);
        dialog = std::make_unique<LevelDialog>(game, nullptr);
        dialog->show();
    }
    QString caption() const { return dialog->findChild<QGroupBox*>(QStringLiteral("GroupBox1"))->title(); }
    QSlider* slider() const { return dialog->findChild<QSlider*>(QStringLiteral("TrackBar1")); }
    void click(const char* name) { dialog->findChild<QPushButton*>(QLatin1String(name))->click(); }

    // The order matters: the game is built with the random source, and the dialog uses the game,
    // so each is destroyed before what it depends on.
    testing::ScriptedRandom random;
    SoloGame game {random};
    std::unique_ptr<LevelDialog> dialog;
};

TEST_F(LevelDialogTest, CaptionAndSlider)
{
    struct Case {
        int level;
        const char* caption;
        int position;
    };
    // The first caption is written without a trailing blank, and a change of the slider writes it
    // again with one. Level 12 moves the slider to 10 and so shows 10. Level 0 is clamped to 1,
    // where the slider already stands, so nothing changes and the caption keeps the 0.
    const Case cases[] = {
        {1, " 等级: 1", 1}, // no change of the slider: no trailing blank
        {3, " 等级: 3 ", 3},
        {10, " 等级: 10 ", 10},
        {12, " 等级: 10 ", 10}, // clamped by the slider
        {0, " 等级: 0", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        open(c.level);
        EXPECT_EQ(caption(), QString::fromUtf8(c.caption));
        EXPECT_EQ(slider()->value(), c.position);
    }
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("选关"));
    EXPECT_EQ(dialog->objectName(), QStringLiteral("TLevelForm"));
    EXPECT_EQ(slider()->minimum(), 1);
    EXPECT_EQ(slider()->maximum(), 10);
    EXPECT_EQ(slider()->tickPosition(), QSlider::TicksAbove);
    EXPECT_EQ(slider()->tickInterval(), 1);
    EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    open(1);
    slider()->setValue(4);
    EXPECT_EQ(caption(), QStringLiteral(" 等级: 4 "));
    // Going back to 1 is a change this time, so the caption has the blank that it lacked on
    // opening at level 1.
    slider()->setValue(1);
    EXPECT_EQ(caption(), QStringLiteral(" 等级: 1 "));
}

TEST_F(LevelDialogTest, OkSetsTheLevelAndTheLevelScoreCancelChangesNothing)
{
    struct Case {
        const char* what;
        int level;
        std::int32_t score;
        int moveTo; // 0: leave the slider
        bool ok;
        int levelAfter;
        std::int32_t levelScoreAfter;
    };
    // The level score is worked out from the old level. At level 3 the mark is 20000, that is
    // 10000 for each level below it: 25000 leaves 5000, while 15000 is under the mark and is taken
    // whole. At level 1 there is no mark and the 77 stays.
    const Case cases[] = {
        {"level 3 with 25000, OK at 5", 3, 25000, 5, true, 5, 5000},
        {"level 3 with 15000, OK at 5", 3, 15000, 5, true, 5, 15000},
        {"level 1 keeps the level score", 1, 25000, 5, true, 5, 77},
        {"level 12 clamps to 10", 12, 0, 0, true, 10, 0},
        {"Cancel", 3, 25000, 5, false, 3, 77},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // 77 follows from none of the scores, so finding it afterwards means that the level score
        // was not touched.
        open(c.level, c.score, 77);
        // The slider runs from 1 to 10, which leaves 0 free to mean no move. In the Cancel case it
        // is moved to 5 first, and the game must still stay at 3.
        if (c.moveTo)
            slider()->setValue(c.moveTo);
        click(c.ok ? "ButtonOk" : "ButtonCancel");
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(game.level(), c.levelAfter);
        EXPECT_EQ(game.levelScore(), c.levelScoreAfter);
        EXPECT_EQ(game.score(), c.score);
    }
}

// The members are public because the lambdas in the closing table reach them through a
// NameDialogTest reference, which protected access would not allow from the derived test class.
class NameDialogTest : public ::testing::Test {
public:
    void open()
    {
        dialog = std::make_unique<PlayerNameDialog>(nullptr);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    }
    QLineEdit* nameEdit() const { return dialog->findChild<QLineEdit*>(QStringLiteral("NameEdit")); }
    QPushButton* button(const char* name) const
    {
        return dialog->findChild<QPushButton*>(QLatin1String(name));
    }

    std::unique_ptr<PlayerNameDialog> dialog;
};

TEST_F(NameDialogTest, LooksAsItShould)
{
    open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("恭喜！恭喜！"));
    EXPECT_EQ(dialog->objectName(), QStringLiteral("TGetNameForm"));
    EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    for (const char* name : {"LabelMark", "LabelText"}) {
        const auto* label = dialog->findChild<QLabel*>(QLatin1String(name));
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::red)) << name;
    }
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("LabelMark"))->text(), QStringLiteral("※"));
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("LabelText"))->text(),
        QStringLiteral("在您忍受了种种曲折之后，您终于登上了高分榜！实在是恭喜恭喜呀！"));
    EXPECT_TRUE(dialog->findChild<QLabel*>(QStringLiteral("LabelText"))->wordWrap());
    // The prompt is looked for among all label texts because the test does not rely on an object
    // name for it.
    QStringList texts;
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("请输入您光荣的大名：")));
    EXPECT_EQ(button("ButtonOK")->text(), QStringLiteral("确定"));
    EXPECT_TRUE(button("ButtonOK")->isDefault());
    EXPECT_EQ(button("ButtonCancel")->text(), QStringLiteral("取消"));
    EXPECT_TRUE(nameEdit()->hasFocus());
    EXPECT_EQ(nameEdit()->text(), QString());
}

// OK with an empty name does nothing visible; Cancel and Esc give up with whatever is typed.
TEST_F(NameDialogTest, ClosingAndTheEmptyName)
{
    // The result is compared only where the dialog closes. Blanks alone count as a name, and a
    // close request is refused while the name is empty but ends as Rejected once something is
    // typed.
    struct Case {
        const char* what;
        const char* typed;
        std::function<void(NameDialogTest&)> close;
        bool closes;
        int result;
    };
    const auto ok = [](NameDialogTest& t) { t.button("ButtonOK")->click(); };
    const Case cases[] = {
        {"OK with an empty name", "", ok, false, 0},
        {"Enter with an empty name", "",
            [](NameDialogTest& t) {
                t.nameEdit()->setFocus();
                QTest::keyClick(t.nameEdit(), Qt::Key_Return);
            },
            false, 0},
        {"the close request with an empty name", "", [](NameDialogTest& t) { t.dialog->close(); }, false, 0},
        {"OK with a name", "Ada", ok, true, QDialog::Accepted},
        {"OK with blanks only", "   ", ok, true, QDialog::Accepted},
        {"Cancel with an empty name", "", [](NameDialogTest& t) { t.button("ButtonCancel")->click(); }, true,
            QDialog::Rejected},
        {"Esc with a name", "Ada", [](NameDialogTest& t) { QTest::keyClick(t.nameEdit(), Qt::Key_Escape); },
            true, QDialog::Rejected},
        {"Esc with an empty name", "",
            [](NameDialogTest& t) { QTest::keyClick(t.nameEdit(), Qt::Key_Escape); }, true,
            QDialog::Rejected},
        {"the close request with a name", "Ada", [](NameDialogTest& t) { t.dialog->close(); }, true,
            QDialog::Rejected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open();
        QTest::keyClicks(nameEdit(), QString::fromUtf8(c.typed));
        // Takes the focus away from the name, so that finding it there after a refusal shows that
        // the dialog put it back.
        button("ButtonCancel")->setFocus();
        c.close(*this);
        EXPECT_EQ(!dialog->isVisible(), c.closes);
        if (c.closes) {
            EXPECT_EQ(dialog->result(), c.result);
            // The typed text is returned after Cancel and Esc too, so a caller has to look at the
            // result before using the name.
            EXPECT_EQ(dialog->name(), QString::fromUtf8(c.typed));
        } else {
            EXPECT_TRUE(nameEdit()->hasFocus()) << "the focus goes back to the name";
        }
    }
}

TEST_F(NameDialogTest, EachShowStartsEmpty)
{
    open();
    QTest::keyClicks(nameEdit(), QStringLiteral("old"));
    button("ButtonCancel")->click();
    // The same dialog is shown again without being rebuilt, so both the old text and the earlier
    // giving up must be reset by showing it.
    dialog->show();
    EXPECT_EQ(nameEdit()->text(), QString());
    EXPECT_TRUE(dialog->isVisible());
    // With the name empty again, OK must be refused as on a first showing.
    button("ButtonOK")->click();
    EXPECT_TRUE(dialog->isVisible()) << "Cancel of the last showing does not carry over";
}

TEST(HighScoreDialogTest, RanksNamesAndScores)
{
    HighScoreTable table;
    // The first name is too long for its column, and the last entry has an empty name and a
    // negative score, which must appear unchanged.
    table.entries[0] = ScoreEntry {"一个非常非常非常非常长的名字真的很长很长很长", 123456};
    table.entries[4] = ScoreEntry {"", -7};
    HighScoreDialog dialog(table, nullptr);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("高分"));
    EXPECT_EQ(dialog.objectName(), QStringLiteral("THighScoreForm"));
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        texts << label->text();
    for (const char* text : {"名次", "姓名", "得分", "1", "2", "3", "4", "5"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    for (int place = 1; place <= 5; ++place) {
        SCOPED_TRACE(place);
        const auto* name = dialog.findChild<QLabel*>(QStringLiteral("Name%1").arg(place));
        const auto* score = dialog.findChild<QLabel*>(QStringLiteral("LabelScore%1").arg(place));
        ASSERT_TRUE(name && score);
        EXPECT_EQ(name->width(), 95);
        EXPECT_EQ(score->width(), 102);
        // The first name is shortened for display, so its text differs from the table and is not
        // compared here.
        if (place > 1) {
            EXPECT_EQ(name->text(), QString::fromStdString(table.entries[std::size_t(place - 1)].name));
        }
        EXPECT_EQ(score->text(), QString::number(table.entries[std::size_t(place - 1)].score));
    }
    auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("OKBtn"));
    EXPECT_EQ(ok->text(), QStringLiteral("确定"));
    EXPECT_TRUE(ok->isDefault());
    ok->click();
    EXPECT_FALSE(dialog.isVisible());
}

// A name wider than its column ends in "…" inside it, in whole letters, and leaves the score's
// column untouched; a name that fits is shown as it is.
TEST(HighScoreDialogTest, LongNamesAreElidedInsideTheirColumn)
{
    // Three kinds of long text: one without spaces, one with a space and a hyphen, and one of wide
    // letters.
    const QString longNames[] = {
        QStringLiteral("一个非常非常非常非常长的名字真的很长很长很长"),
        QStringLiteral("Bartholomew Fitzgerald-Worthington"),
        QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"),
    };
    HighScoreTable table;
    for (std::size_t i = 0; i < std::size(longNames); ++i)
        table.entries[i] = ScoreEntry {longNames[i].toStdString(), 88888888};
    // The short name is the counter-example: it must be shown without the mark.
    table.entries[3] = ScoreEntry {"Ann", 100};
    HighScoreDialog dialog(table, nullptr);
    dialog.show();
    // The widths and positions compared below are read once the window is on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    for (int place = 1; place <= 4; ++place) {
        SCOPED_TRACE(place);
        const auto* name = dialog.findChild<QLabel*>(QStringLiteral("Name%1").arg(place));
        const auto* score = dialog.findChild<QLabel*>(QStringLiteral("LabelScore%1").arg(place));
        const QString full = QString::fromStdString(table.entries[std::size_t(place - 1)].name);
        EXPECT_EQ(name->toolTip(), full) << "the whole name stays at hand";
        // contentsRect leaves out the label's frame and margins, so the text has to fit the space
        // in which it is really drawn.
        EXPECT_LE(name->fontMetrics().horizontalAdvance(name->text()), name->contentsRect().width());
        EXPECT_LE(name->geometry().right(), score->geometry().left()) << "the columns do not overlap";
        if (place == 4) {
            EXPECT_EQ(name->text(), full);
            continue;
        }
        // 0x2026 is the single character "…", so taking one character off the end leaves exactly
        // the kept part of the name.
        ASSERT_TRUE(name->text().endsWith(QChar(0x2026))) << name->text().toStdString();
        const QString kept = name->text().chopped(1);
        EXPECT_FALSE(kept.isEmpty());
        EXPECT_TRUE(full.startsWith(kept)) << "whole letters of the name, then the mark";
        // A high surrogate at the end would mean that the cut went through the middle of a
        // character stored as two units.
        EXPECT_FALSE(kept.back().isHighSurrogate());
    }
}

} // namespace
} // namespace solo
