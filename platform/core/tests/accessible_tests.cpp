// Self-painted controls as a screen reader reads them, the message box's picture, and the checks
// the programs' accessibility tests rely on, each shown to catch the fault it is for.
#include "platform/core/AccessibleControl.h"
#include "platform/core/MessageBox.h"
#include "platform/testing/AccessibleChecks.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAccessibleValueInterface>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// QString's UTF-8 form, to compare with the Chinese literals in the expectations.
std::string u8(const QString& text)
{
    return text.toStdString();
}

using platform::AccessibleControl;

// The first call for a widget makes its interface and Qt caches it; later calls return the cached
// one. Whether a test asks before or after describeAccessibly therefore matters.
QAccessibleInterface* accessible(QWidget* widget)
{
    return QAccessible::queryAccessibleInterface(widget);
}

TEST(SelfPaintedControl, ReadsAsItsRoleWithLiveTextAndValue)
{
    QWidget bar;
    // Captured by reference in both callbacks, so a later change shows through the same interface
    // without describing the bar again.
    int thumb = 25;
    AccessibleControl control;
    control.role = QAccessible::Slider;
    control.name = QStringLiteral("播放位置");
    control.description = QStringLiteral("点击跳到这里");
    control.valueText = [&thumb] { return QStringLiteral("%1 像素").arg(thumb); };
    control.value = [&thumb] { return double(thumb); };
    // minimum is left at its default 0, which the check on minimumValue relies on.
    control.maximum = 408;
    platform::describeAccessibly(&bar, control);

    QAccessibleInterface* iface = accessible(&bar);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::Slider);
    EXPECT_EQ(u8(iface->text(QAccessible::Name)), "播放位置");
    EXPECT_EQ(u8(iface->text(QAccessible::Description)), "点击跳到这里");
    // Present only because control.value was set; interface_cast offers no value interface without
    // it.
    QAccessibleValueInterface* value = iface->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->minimumValue().toDouble(), 0.0);
    EXPECT_EQ(value->maximumValue().toDouble(), 408.0);
    // Read when asked: the reader sees what the control shows now.
    thumb = 200;
    EXPECT_EQ(value->currentValue().toDouble(), 200.0);
    EXPECT_EQ(u8(iface->text(QAccessible::Value)), "200 像素");
}

TEST(SelfPaintedControl, ChildrenHiddenOnlyWhenTheyDrawTheWhole)
{
    // The same two labels both times, so the flag alone turns the child count from 2 to 0.
    for (const bool hides : {false, true}) {
        QWidget clock;
        new QLabel(QStringLiteral("1"), &clock);
        new QLabel(QStringLiteral("2"), &clock);
        AccessibleControl control;
        control.name = QStringLiteral("时钟");
        control.hidesChildren = hides;
        platform::describeAccessibly(&clock, control);
        EXPECT_EQ(accessible(&clock)->childCount(), hides ? 0 : 2) << hides;
        EXPECT_EQ(accessible(&clock)->valueInterface(), nullptr) << "no value without a number";
    }
}

TEST(SelfPaintedControl, TakesOverAnInterfaceMadeBefore)
{
    QWidget picture;
    // This query puts Qt's plain interface, role Client, in the cache. Unless describeAccessibly
    // dropped it, the queries further down would still answer Client.
    ASSERT_EQ(accessible(&picture)->role(), QAccessible::Client);
    platform::describeAccessibly(&picture, {QAccessible::Graphic, QStringLiteral("图片")});
    EXPECT_EQ(accessible(&picture)->role(), QAccessible::Graphic);
    EXPECT_EQ(u8(accessible(&picture)->text(QAccessible::Name)), "图片");
}

TEST(MessageBoxPicture, SaysWhatKindOfMessage)
{
    struct Row {
        platform::MsgIcon icon;
        const char* name;
    };
    const Row rows[] = {
        {platform::MsgIcon::Information, "信息"},
        {platform::MsgIcon::Warning, "警告"},
        {platform::MsgIcon::Question, "询问"},
        {platform::MsgIcon::Error, "错误"},
    };
    // An installed responder would answer in place of the box and there would be no window to
    // inspect, so it is taken out here and put back at the end.
    const platform::MessageBoxResponder saved = platform::setMessageBoxResponder(nullptr);
    for (const Row& row : rows) {
        QString pictureName;
        QStringList faults;
        // The box is a local of messageBox and is gone when that returns, so the second callback
        // copies the picture's name and the faults out while it is open.
        const bool seen = testing_support::inspectModal(
            [&] {
                platform::messageBox(nullptr, QStringLiteral("提示"), QStringLiteral("文件无法读取。"),
                    row.icon, platform::MsgButtons::YesNo);
            },
            [&](QWidget& box) {
                // The same object name messageBox looks for when it names the picture; if no such
                // label exists, pictureName stays empty and the comparison below fails.
                if (auto* picture = box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label")))
                    pictureName = picture->accessibleName();
                faults = testing_support::accessibilityFaults(&box);
            });
        EXPECT_TRUE(seen) << row.name;
        EXPECT_EQ(u8(pictureName), row.name);
        EXPECT_EQ(u8(faults.join(QLatin1Char('\n'))), "") << row.name;
    }
    // A failed EXPECT does not leave the loop, so the responder is put back after a failing row
    // too.
    platform::setMessageBoxResponder(saved);
}

// The checks: each fault the programs' tests look for, in a small dialog that has it, and a
// dialog without faults that passes.
struct FaultRow {
    // Printed with a failure, to tell which row it came from.
    const char* what;
    // Fills the empty dialog before it is shown.
    std::function<void(QDialog&)> build;
    // Object names handed to accessibilityFaults as widgets that need no name or role.
    QStringList decorative;
    QStringList expected; // each must be among the faults; none expected: no faults at all
};

// The fault texts identify a widget by its object name, so each of these helpers sets one. Leaving
// out accessibleName gives the unnamed control that the first fault row needs.
QRadioButton* radio(QWidget* parent, const char* name, const QString& accessibleName = {})
{
    auto* r = new QRadioButton(parent);
    r->setObjectName(QLatin1String(name));
    r->setAccessibleName(accessibleName);
    return r;
}

QLabel* picture(QWidget* parent, const char* name, const QString& accessibleName = {})
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    QPixmap pixmap(16, 16);
    // A new QPixmap's content is undefined until it is filled.
    pixmap.fill(Qt::blue);
    label->setPixmap(pixmap);
    label->setAccessibleName(accessibleName);
    return label;
}

// Needs no accessibleName: the caption serves as the button's name, which is how the "play" row
// gets its fault.
QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

// A group of two styles, each a radio button beside its picture.
void styleGroup(QDialog& dialog, bool named)
{
    // With `named` false the radio buttons and pictures have no name of their own, and the group's
    // title is the only text around them. The first fault row expects them to be reported both for
    // borrowing it and for sharing it.
    auto* group = new QGroupBox(QStringLiteral("定义方块式样"), &dialog);
    auto* grid = new QGridLayout(group);
    grid->addWidget(radio(group, "Style1", named ? QStringLiteral("式样1") : QString()), 0, 0);
    grid->addWidget(picture(group, "Image1", named ? QStringLiteral("式样1的图片") : QString()), 0, 1);
    grid->addWidget(radio(group, "Style2", named ? QStringLiteral("式样2") : QString()), 1, 0);
    grid->addWidget(picture(group, "Image2", named ? QStringLiteral("式样2的图片") : QString()), 1, 1);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(group);
    layout->addWidget(button(&dialog, "OkBtn", QStringLiteral("确定")));
}

// Runs the checks over one small dialog per row. All but the last row have a fault built in; the
// last combines named controls with a decorative frame and must come out with none.
TEST(AccessibilityChecks, FindEachFault)
{
    // The expected texts need not be all the faults a row has: the first row names Style1 and
    // Image2 as named after their group and leaves out Style2 and Image1.
    const FaultRow rows[] = {
        {"controls named after their group, alike", [](QDialog& d) { styleGroup(d, false); }, {},
            {QStringLiteral("Style1: named after its group"), QStringLiteral("Image2: named after its group"),
                QStringLiteral("Style1, Style2: the same name"),
                QStringLiteral("Image1, Image2: the same name")}},
        {"a widget that paints itself silently",
            [](QDialog& d) {
                // A bare QWidget that was never described, so it has two faults at once: no role
                // and no name.
                auto* canvas = new QWidget(&d);
                canvas->setObjectName(QStringLiteral("Canvas"));
                canvas->setGeometry(0, 0, 40, 40);
            },
            {},
            {QStringLiteral("Canvas: paints itself and plays no role"), QStringLiteral("Canvas: no name")}},
        {"a caption that is not Chinese", [](QDialog& d) { button(&d, "Button4", QStringLiteral("play")); },
            {}, {QStringLiteral("Button4: name \"play\" not in Chinese")}},
        {"a value control without a value",
            [](QDialog& d) {
                auto* bar = new QWidget(&d);
                bar->setObjectName(QStringLiteral("Panel4"));
                bar->setGeometry(0, 0, 100, 10);
                // Role and name are given, but neither valueText nor value, so the slider has
                // nothing to say about its position.
                platform::describeAccessibly(bar, {QAccessible::Slider, QStringLiteral("播放位置")});
            },
            {}, {QStringLiteral("Panel4: says no value")}},
        {"a decorative widget that is not there",
            [](QDialog& d) { button(&d, "OkBtn", QStringLiteral("确定")); }, {QStringLiteral("Bevel1")},
            {QStringLiteral("Bevel1: listed as decorative but not shown")}},
        {"a window without a name",
            [](QDialog& d) {
                // Takes away the title that the loop sets before calling build. The button has a
                // Chinese caption, so the window is what lacks a name.
                d.setWindowTitle(QString());
                button(&d, "OkBtn", QStringLiteral("确定"));
            },
            {}, {QStringLiteral("Dialog: the window has no name")}},
        {"every control named, the frame decorative",
            [](QDialog& d) {
                // Comes first because it gives the dialog its layout; d.layout() is null until
                // then, and the slider is added to it below.
                styleGroup(d, true);
                auto* frame = new QWidget(&d);
                // As bare as the Canvas widget above; being listed as decorative is what keeps it
                // from counting as a fault.
                frame->setObjectName(QStringLiteral("Bevel1"));
                frame->setGeometry(0, 0, 2, 40);
                // A Qt control that reports its own role and value, so a name is all it needs.
                auto* slider = new QSlider(Qt::Horizontal, &d);
                slider->setAccessibleName(QStringLiteral("等级"));
                d.layout()->addWidget(slider);
            },
            {QStringLiteral("Bevel1")}, {}},
    };
    for (const FaultRow& row : rows) {
        QDialog dialog;
        // Name and title are set before build, so that a row can remove the title and the fault
        // still reads "Dialog: the window has no name".
        dialog.setObjectName(QStringLiteral("Dialog"));
        dialog.setWindowTitle(QStringLiteral("对话框"));
        row.build(dialog);
        // Showing the dialog activates its layouts and makes the children visible, so the checks
        // see it as a user would.
        dialog.show();
        const QStringList faults = testing_support::accessibilityFaults(&dialog, row.decorative);
        // An empty list would give the loop below nothing to check, so it is tested here as "no
        // faults at all".
        if (row.expected.isEmpty()) {
            EXPECT_EQ(u8(faults.join(QLatin1Char('\n'))), "") << row.what;
        }
        // filter keeps the faults that contain the expected text. Exactly one must, so a fault
        // reported twice fails as well as a missing one.
        for (const QString& expected : row.expected)
            EXPECT_TRUE(faults.filter(expected).size() == 1)
                << row.what << "\n  wanted: " << expected.toStdString()
                << "\n  found: " << faults.join('\n').toStdString();
    }
}

// Unlike in FaultRow, expected is the complete list in order: the whole of it is compared, and an
// empty one means no faults.
struct TabRow {
    const char* what;
    std::function<void(QDialog&)> build;
    QStringList expected;
};

// Two columns of buttons, column by column or row by row as `byRows` says.
void twoColumns(QDialog& dialog, bool byRows)
{
    auto* grid = new QGridLayout(&dialog);
    QPushButton* buttons[2][3];
    // Qt's tab chain follows the order of creation, so filling column by column gives B00, B01,
    // B02, B10, B11, B12 with no further calls.
    for (int column = 0; column < 2; ++column)
        for (int row = 0; row < 3; ++row) {
            // Column first, then row: B10 is the top of the second column. The array stays alive
            // until button has copied the name out of it.
            const QByteArray name = QStringLiteral("B%1%2").arg(column).arg(row).toLatin1();
            buttons[column][row] = button(&dialog, name.constData(), QStringLiteral("按钮"));
            grid->addWidget(buttons[column][row], row, column);
        }
    if (byRows)
        for (int row = 0; row < 3; ++row) {
            // Links the chain from its start, each call placing the second button right after the
            // first: B00, B10, B01, B11, B02, B12. The last row has no row after it, hence the
            // test on row.
            QWidget::setTabOrder(buttons[0][row], buttons[1][row]);
            if (row < 2)
                QWidget::setTabOrder(buttons[1][row], buttons[0][row + 1]);
        }
}

// Both ways through a two-column grid are accepted, while a step that goes back against the layout
// or a button left out of the chain is reported.
TEST(TabOrderChecks, FollowTheLayoutOrSayWhere)
{
    const TabRow rows[] = {
        {"down the first column, then down the second", [](QDialog& d) { twoColumns(d, false); }, {}},
        {"row by row", [](QDialog& d) { twoColumns(d, true); }, {}},
        {"OK and Cancel made right to left",
            [](QDialog& d) {
                auto* row = new QHBoxLayout(&d);
                // Made first, so Tab reaches it first, while the layout puts OK on its left.
                QPushButton* cancel = button(&d, "CancelBtn", QStringLiteral("取消"));
                QPushButton* ok = button(&d, "OkBtn", QStringLiteral("确定"));
                row->addWidget(ok);
                row->addWidget(cancel);
            },
            {QStringLiteral("CancelBtn -> OkBtn: goes back against the layout")}},
        {"a field below its buttons in the chain",
            [](QDialog& d) {
                auto* layout = new QVBoxLayout(&d);
                // OK comes before the slider in the chain but is laid out below it, so Tab moves
                // upwards.
                QPushButton* ok = button(&d, "OkBtn", QStringLiteral("确定"));
                auto* slider = new QSlider(Qt::Horizontal, &d);
                slider->setObjectName(QStringLiteral("TrackBar1"));
                layout->addWidget(slider);
                layout->addWidget(ok);
            },
            {QStringLiteral("OkBtn -> TrackBar1: goes back against the layout")}},
        {"a button Tab cannot reach",
            [](QDialog& d) {
                auto* layout = new QVBoxLayout(&d);
                layout->addWidget(button(&d, "OkBtn", QStringLiteral("确定")));
                QPushButton* other = button(&d, "SelectOtherBtn", QStringLiteral("选择其他"));
                // The button stays visible and in the layout; only the focus policy takes it out
                // of Tab's reach.
                other->setFocusPolicy(Qt::NoFocus);
                layout->addWidget(other);
            },
            {QStringLiteral("SelectOtherBtn: Tab never reaches it")}},
    };
    for (const TabRow& row : rows) {
        QDialog dialog;
        dialog.setWindowTitle(QStringLiteral("对话框"));
        row.build(dialog);
        dialog.show();
        const QStringList faults = testing_support::tabOrderFaults(&dialog);
        // Joined into one string, so an extra fault, a missing one or a different order all fail,
        // and the failure prints both lists.
        EXPECT_EQ(u8(faults.join(QLatin1Char('\n'))), u8(row.expected.join(QLatin1Char('\n')))) << row.what;
        // An empty chain would have no backward steps to report, so the rows without faults also
        // need proof that there was a chain to check.
        EXPECT_FALSE(testing_support::tabChain(&dialog).isEmpty()) << row.what;
    }
}

} // namespace
