/*
 * Checks the sampling rules of GameInput and the helpers that interpret a JoystickState. The
 * fixture shows a real window, sends it synthetic key events and scripts the joystick, so a test
 * controls what sample() will see. Keys follow one path throughout: an event updates the live set,
 * sample() copies it, and keyHeld() answers from the copy. The last test leaves the script out and
 * goes through the real device.
 */
#include "platform/input/GameInput.h"
#include "platform/keys/VirtualKeys.h"
#include "platform/testing/TestSupport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>

using namespace platform::input;
namespace vk = platform::vk;

namespace {

class GameInputTest : public ::testing::Test {
protected:
    // The window must be active before a test starts, because sample() clears the keys of an
    // inactive one. The scripted reader keeps a joystick attached to the machine from affecting
    // the results.
    void SetUp() override
    {
        window.resize(100, 100);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(testing_support::waitUntil([&] { return window.isActiveWindow(); }));
        input.setJoystickReader([this] { return joystick; });
    }

    // sendEvent() delivers at once, so the application-wide filter has run when this returns.
    // These events carry no native scan code (it reads as 0), so GameInput goes by the Qt key and
    // modifiers alone and its scan-code table stays unused.
    void send(QWidget* to, QEvent::Type type, int qtKey, Qt::KeyboardModifiers mods = {}, bool repeat = false)
    {
        QKeyEvent e(type, qtKey, mods, QString(), repeat);
        QApplication::sendEvent(to, &e);
    }
    void press(int qtKey, Qt::KeyboardModifiers mods = {}) { send(&window, QEvent::KeyPress, qtKey, mods); }
    void release(int qtKey, Qt::KeyboardModifiers mods = {})
    {
        send(&window, QEvent::KeyRelease, qtKey, mods);
    }

    // The window is declared before input, which is its QObject child. Members are destroyed in
    // reverse, so input detaches itself first; the other way round the window would try to delete
    // a member object.
    QWidget window;
    GameInput input {&window};
    JoystickState joystick;
};

TEST_F(GameInputTest, HeldKeysAppearAtTheNextSampleOnly)
{
    press(Qt::Key_A);
    EXPECT_FALSE(input.keyHeld(vk::KeyA)) << "nothing is seen before a sample";
    input.sample();
    EXPECT_TRUE(input.keyHeld(vk::KeyA));
    release(Qt::Key_A);
    // The release has changed only the live set; the last sample still stands.
    EXPECT_TRUE(input.keyHeld(vk::KeyA));
    input.sample();
    EXPECT_FALSE(input.keyHeld(vk::KeyA));
}

TEST_F(GameInputTest, TapBetweenSamplesIsUnseen)
{
    input.sample();
    press(Qt::Key_Space);
    release(Qt::Key_Space);
    input.sample();
    EXPECT_FALSE(input.keyHeld(vk::Space));
}

TEST_F(GameInputTest, AutoRepeatReleaseKeepsTheKeyHeld)
{
    press(Qt::Key_Left);
    // Auto-repeat arrives as release and press pairs while the key stays down. The filter skips
    // both halves; a release taken at face value could land just before a sample and show a gap.
    send(&window, QEvent::KeyRelease, Qt::Key_Left, {}, true);
    send(&window, QEvent::KeyPress, Qt::Key_Left, {}, true);
    input.sample();
    EXPECT_TRUE(input.keyHeld(vk::Left));
}

TEST_F(GameInputTest, KeypadKeysByPhysicalKeyWhateverNumLock)
{
    struct Case {
        int qtKey;
        int expected;
    };
    const Case cases[] = {
        {Qt::Key_8, vk::Numpad8}, // Num Lock on
        {Qt::Key_Up, vk::Numpad8}, // Num Lock off
        {Qt::Key_0, vk::Numpad0},
        {Qt::Key_Insert, vk::Numpad0},
        {Qt::Key_Clear, vk::Numpad5},
        {Qt::Key_Left, vk::Numpad4},
    };
    for (const Case& c : cases) {
        press(c.qtKey, Qt::KeypadModifier);
        input.sample();
        EXPECT_TRUE(input.keyHeld(c.expected)) << c.qtKey;
        EXPECT_FALSE(input.keyHeld(vk::Up)) << "keypad 8 is not the arrow";
        // Each case lets go of its key before the next, since several cases share a code and a
        // leftover one would hide a failure.
        release(c.qtKey, Qt::KeypadModifier);
        input.sample();
        EXPECT_FALSE(input.keyHeld(c.expected)) << c.qtKey;
    }
}

TEST_F(GameInputTest, KeysOfChildWidgetsCountAndOtherWindowsDoNot)
{
    QWidget child(&window);
    QWidget other;
    // The child's window() is the fixture's window, so its key counts. The parentless widget is
    // its own window, so its key is dropped. D is 65 + 3 = 68 and L is 65 + 11 = 76.
    send(&child, QEvent::KeyPress, Qt::Key_D);
    send(&other, QEvent::KeyPress, Qt::Key_L);
    input.sample();
    EXPECT_TRUE(input.keyHeld(vk::KeyA + 3));
    EXPECT_FALSE(input.keyHeld(vk::KeyA + 11));
}

TEST_F(GameInputTest, NoKeysWhileAnotherWindowIsForeground)
{
    press(Qt::Key_W);
    QWidget other;
    other.resize(50, 50);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(testing_support::waitUntil([&] { return other.isActiveWindow(); }));
    // Here the sample is empty because the window is inactive, whatever the live set holds.
    input.sample();
    EXPECT_FALSE(input.keyHeld(vk::KeyA + 22));
    window.activateWindow();
    ASSERT_TRUE(testing_support::waitUntil([&] { return window.isActiveWindow(); }));
    // Now the window is active again and the live set is copied, so this passes only because
    // deactivation cleared W from it.
    input.sample();
    EXPECT_FALSE(input.keyHeld(vk::KeyA + 22)) << "a release missed while away must not leave the key stuck";
}

TEST(JoystickDeadZone, HalfWayFromCentre)
{
    struct Case {
        int x, y;
        bool left, right, up, down;
    };
    // The limits are not symmetric: -16384 still reads as centre and -16385 as left, while 16383
    // is centre and 16384 already right. The last row shows that the axes are judged separately,
    // so a diagonal gives two directions.
    const Case cases[] = {
        {0, 0, false, false, false, false},
        {-16384, 0, false, false, false, false},
        {-16385, 0, true, false, false, false},
        {16383, 0, false, false, false, false},
        {16384, 0, false, true, false, false},
        {0, -32768, false, false, true, false},
        {0, 32767, false, false, false, true},
        {-32768, 32767, true, false, false, true},
    };
    for (const Case& c : cases) {
        JoystickState s {true, c.x, c.y, 0};
        EXPECT_EQ(stickLeft(s), c.left) << c.x << "," << c.y;
        EXPECT_EQ(stickRight(s), c.right) << c.x << "," << c.y;
        EXPECT_EQ(stickUp(s), c.up) << c.x << "," << c.y;
        EXPECT_EQ(stickDown(s), c.down) << c.x << "," << c.y;
    }
    // Extreme axes and set buttons must not count once present is false.
    const JoystickState absent {false, -32768, -32768, 0xFF};
    EXPECT_FALSE(stickLeft(absent) || stickUp(absent) || buttonHeld(absent, 1));
}

TEST(JoystickButtons, CountFromOne)
{
    // Bits 0 and 5 are set, which are buttons 1 and 6. Numbers 0 and 33 must be refused before the
    // shift, as shifting by -1 or 32 is undefined.
    const JoystickState s {true, 0, 0, 0b100001};
    EXPECT_TRUE(buttonHeld(s, 1));
    EXPECT_FALSE(buttonHeld(s, 2));
    EXPECT_TRUE(buttonHeld(s, 6));
    EXPECT_FALSE(buttonHeld(s, 0));
    EXPECT_FALSE(buttonHeld(s, 33));
}

TEST(JoystickDevice, StartsAndReadsWithoutADevice)
{
    Joystick joystick;
    const JoystickState s = joystick.read();
    // A joystick may really be attached where this runs, so values are checked only when none is
    // present.
    if (!s.present) {
        EXPECT_FALSE(stickLeft(s));
        EXPECT_EQ(s.buttons, 0u);
    }
    QWidget window;
    GameInput input(&window);
    input.sample(); // the real device path: must not need a display of SDL's own or a device
    SUCCEED();
}

} // namespace
