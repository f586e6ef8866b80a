// The tray component without a tray: what each click does, where its menu opens, its defaults
// and its hint.
#include "platform/testing/TestSupport.h"
#include "solo/tray/SysTray.h"
#include "solo/tray/TrayPicture.h"

#include <QMenu>
#include <QSystemTrayIcon>
#include <QWidget>
#include <gtest/gtest.h>
#include <vector>

namespace solo {
namespace {

using Event = TrayReaction::Event;

// Qt has no activation reason for a right double-click, so that click cannot appear in this table.
// A middle click and an unknown reason must give no click at all, rather than fall back to a left
// one.
TEST(TrayClicks, ActivationReasonsAreClicks)
{
    const struct {
        QSystemTrayIcon::ActivationReason reason;
        std::optional<TrayClick> click;
    } cases[] = {
        {QSystemTrayIcon::Context, TrayClick::RightClick},
        {QSystemTrayIcon::Trigger, TrayClick::LeftClick},
        {QSystemTrayIcon::DoubleClick, TrayClick::LeftDoubleClick},
        {QSystemTrayIcon::MiddleClick, std::nullopt},
        {QSystemTrayIcon::Unknown, std::nullopt},
    };
    // The reason's number is printed because the table's rows have no names.
    for (const auto& c : cases)
        EXPECT_EQ(trayClickFor(c.reason), c.click) << int(c.reason);
}

// The event and the button follow from the click alone; the popup flag also needs the click's own
// mode bit and a menu. So a right click with only the two left modes set still reports a right
// MouseDown, but with no popup.
TEST(TrayClicks, PopupOnlyForTheChosenClicksAndWithAMenu)
{
    // With every mode bit set, a missing menu is the only thing left that can hold the popup back.
    constexpr unsigned all
        = PopupOnLeftClick | PopupOnRightClick | PopupOnLeftDoubleClick | PopupOnRightDoubleClick;
    const struct {
        TrayClick click;
        unsigned modes;
        bool hasMenu;
        TrayReaction reaction;
    } cases[] = {
        // The game's settings: only a right press opens the menu.
        {TrayClick::RightClick, PopupOnRightClick, true, {true, Event::MouseDown, TrayButton::Right}},
        {TrayClick::LeftClick, PopupOnRightClick, true, {false, Event::MouseDown, TrayButton::Left}},
        {TrayClick::LeftDoubleClick, PopupOnRightClick, true, {false, Event::DoubleClick, TrayButton::Left}},
        {TrayClick::RightDoubleClick, PopupOnRightClick, true,
            {false, Event::DoubleClick, TrayButton::Right}},
        // Each mode bit opens it for its own click only.
        {TrayClick::LeftClick, PopupOnLeftClick, true, {true, Event::MouseDown, TrayButton::Left}},
        {TrayClick::LeftDoubleClick, PopupOnLeftDoubleClick, true,
            {true, Event::DoubleClick, TrayButton::Left}},
        {TrayClick::RightDoubleClick, PopupOnRightDoubleClick, true,
            {true, Event::DoubleClick, TrayButton::Right}},
        {TrayClick::RightClick, PopupOnLeftClick | PopupOnLeftDoubleClick, true,
            {false, Event::MouseDown, TrayButton::Right}},
        // No menu, no popup, whatever the mode.
        {TrayClick::RightClick, all, false, {false, Event::MouseDown, TrayButton::Right}},
        {TrayClick::LeftClick, 0, true, {false, Event::MouseDown, TrayButton::Left}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(trayReactionTo(c.click, c.modes, c.hasMenu), c.reaction)
            << int(c.click) << " modes " << c.modes << " menu " << c.hasMenu;
}

TEST(TrayClicks, MenuAlignedToTheCursor)
{
    const QPoint cursor(600, 700);
    const QSize menu(140, 90);
    // The cursor's x is the menu's right edge, so the left edge is 600 - 140 = 460. Centred, half
    // the width comes off: 600 - 70 = 530. The y stays 700 in each case, as the menu's height
    // plays no part.
    EXPECT_EQ(trayPopupPosition(cursor, menu, TrayPopupAlign::Right), QPoint(460, 700));
    EXPECT_EQ(trayPopupPosition(cursor, menu, TrayPopupAlign::Left), QPoint(600, 700));
    EXPECT_EQ(trayPopupPosition(cursor, menu, TrayPopupAlign::Centre), QPoint(530, 700));
}

// The order of the members matters: the tray is a child of owner, and members are destroyed from
// last to first. The tray therefore leaves its parent before owner goes; the other way round,
// owner would delete an object that was never allocated on the heap.
class SysTrayTest : public ::testing::Test {
protected:
    QWidget owner;
    SysTray tray {&owner};
    QMenu menu;
};

TEST_F(SysTrayTest, Defaults)
{
    EXPECT_FALSE(tray.active());
    EXPECT_FALSE(tray.systemTrayIcon()->isVisible());
    EXPECT_EQ(tray.hint(), QStringLiteral("SysTray Component."));
    // The default hint must already be on the Qt icon, without a call to setHint.
    EXPECT_EQ(tray.systemTrayIcon()->toolTip(), tray.hint());
    EXPECT_TRUE(tray.icon().isNull());
    EXPECT_EQ(tray.popupMenu(), nullptr);
    EXPECT_EQ(tray.popupMode, unsigned(PopupOnRightClick));
    EXPECT_EQ(tray.popupAlign, TrayPopupAlign::Right);
    EXPECT_EQ(tray.parent(), &owner);
}

TEST_F(SysTrayTest, HintIsCutTo63Characters)
{
    const QString seventy = QString(70, QLatin1Char('x'));
    // This character takes three bytes in UTF-8, so a limit counted in bytes would keep 21 of them
    // instead of 63.
    const QString seventyChinese = QString(70, QChar(0x7CFB));
    // A cut that would split a character beyond the basic plane drops that character whole.
    const QString astral
        = QString(62, QLatin1Char('a')) + QString::fromUcs4(U"\U0001F600") + QStringLiteral("b");
    // The astral hint has 62 letters, a surrogate pair and one more letter, 65 QChars in all. A
    // plain cut at 63 would keep half of the pair, so 62 are expected. The hint of exactly 63 sits
    // on the limit and must come through whole.
    const struct {
        QString hint;
        QString kept;
    } cases[] = {
        {seventy, seventy.left(63)},
        {seventyChinese, seventyChinese.left(63)},
        {seventy.left(63), seventy.left(63)},
        {QStringLiteral("系统分析器"), QStringLiteral("系统分析器")},
        {astral, astral.left(62)},
        {QString(), QString()},
    };
    // One tray takes all the hints in turn, so each must fully replace the one before, down to the
    // empty one at the end.
    for (const auto& c : cases) {
        tray.setHint(c.hint);
        EXPECT_EQ(tray.hint(), c.kept) << c.hint.size();
        EXPECT_EQ(tray.systemTrayIcon()->toolTip(), c.kept);
    }
}

TEST_F(SysTrayTest, ActiveShowsTheIconWithItsPictureAndHint)
{
    const QIcon icon(QPixmap::fromImage(analyserTrayPicture()));
    // Picture and hint are set while the tray is inactive and must still be there once it shows.
    tray.setIcon(icon);
    tray.setHint(QStringLiteral("系统分析器"));
    tray.setActive(true);
    EXPECT_TRUE(tray.systemTrayIcon()->isVisible());
    EXPECT_EQ(tray.systemTrayIcon()->toolTip(), QStringLiteral("系统分析器"));
    EXPECT_FALSE(tray.systemTrayIcon()->icon().isNull());
    tray.setActive(true); // the value it has: nothing
    EXPECT_TRUE(tray.active());
    tray.setActive(false);
    EXPECT_FALSE(tray.systemTrayIcon()->isVisible());
}

TEST_F(SysTrayTest, ClicksOpenTheMenuAndTellTheOwnerAsSet)
{
    menu.addAction(QStringLiteral("一"));
    menu.addAction(QStringLiteral("二"));
    tray.setPopupMenu(&menu);
    // The two lists keep presses and double-clicks apart, so an event sent to the wrong handler
    // shows up in both.
    std::vector<std::pair<TrayButton, QPoint>> downs, doubles;
    tray.onIconMouseDown = [&](TrayButton b, QPoint p) { downs.push_back({b, p}); };
    tray.onIconDoubleClick = [&](TrayButton b, QPoint p) { doubles.push_back({b, p}); };
    const QPoint cursor(500, 400);

    // popupMode keeps its default, right click only, so none of these three may open the menu
    // although one is set.
    for (TrayClick click : {TrayClick::LeftClick, TrayClick::LeftDoubleClick, TrayClick::RightDoubleClick}) {
        tray.iconClicked(click, cursor);
        EXPECT_FALSE(menu.isVisible()) << int(click);
    }
    tray.iconClicked(TrayClick::RightClick, cursor);
    // The menu may appear only after events have been processed, hence the wait; its geometry
    // means something only once it is shown.
    ASSERT_TRUE(testing_support::waitUntil([&] { return menu.isVisible(); }));
    // QRect::right() is left + width - 1, one less than the true edge. With the cursor at 500 it
    // gives 499, and the 1 makes up the difference.
    EXPECT_EQ(menu.geometry().right() + 1, cursor.x()) << "its right edge at the cursor";
    EXPECT_EQ(menu.geometry().top(), cursor.y());
    menu.hide();

    using Click = std::pair<TrayButton, QPoint>;
    // The right press is reported to the owner even though it also opened the menu, and each
    // report carries the cursor position it was given.
    EXPECT_EQ(downs, (std::vector<Click> {{TrayButton::Left, cursor}, {TrayButton::Right, cursor}}));
    EXPECT_EQ(doubles, (std::vector<Click> {{TrayButton::Left, cursor}, {TrayButton::Right, cursor}}));
}

TEST_F(SysTrayTest, TheIconsActivationIsAClick)
{
    tray.setPopupMenu(&menu);
    menu.addAction(QStringLiteral("一"));
    std::vector<TrayButton> downs;
    tray.onIconMouseDown = [&](TrayButton b, QPoint) { downs.push_back(b); };
    // Emitting Qt's own signal tests the connection from the icon to the component, which a direct
    // call of iconClicked would bypass.
    emit tray.systemTrayIcon()->activated(QSystemTrayIcon::Trigger);
    EXPECT_FALSE(menu.isVisible());
    // The middle click must leave no trace: the list at the end holds only the left and the right
    // press.
    emit tray.systemTrayIcon()->activated(QSystemTrayIcon::MiddleClick);
    emit tray.systemTrayIcon()->activated(QSystemTrayIcon::Context);
    ASSERT_TRUE(testing_support::waitUntil([&] { return menu.isVisible(); }));
    menu.hide();
    EXPECT_EQ(downs, (std::vector<TrayButton> {TrayButton::Left, TrayButton::Right}));
}

TEST(TrayPicture, OwnPictureOf32Pixels)
{
    const QImage picture = analyserTrayPicture();
    EXPECT_EQ(picture.size(), QSize(32, 32));
    EXPECT_TRUE(picture.hasAlphaChannel());
    // Drawn, not blank: the screen's dark ground and the trace's green are both there.
    EXPECT_EQ(picture.pixelColor(0, 0).alpha(), 0);
    // Counts the pixels that are strongly green but not also strongly red, so that white or yellow
    // ones do not pass for the trace. More than 10 of the 1024 are enough, which leaves the exact
    // drawing free to change.
    int green = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            green += picture.pixelColor(x, y).green() > 200 && picture.pixelColor(x, y).red() < 140 ? 1 : 0;
    EXPECT_GT(green, 10);
}

} // namespace
} // namespace solo
