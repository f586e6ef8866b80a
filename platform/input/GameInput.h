#pragma once
// The game-input component: the keyboard state of one window and the first joystick or gamepad,
// sampled together on request (the two-player game samples every 80 ms).
// - Keys are tracked from the window's press and release events by virtual-key code; keypad keys
//   by physical key whatever Num Lock says. Only held keys count, so a key pressed and released
//   between two samples is never seen.
// - A sample sees no keys unless the window is the foreground window.
// - The joystick comes from SDL's joystick subsystem, started without video; without SDL or
//   without a device the joystick simply reads as absent.
#include <QObject>
#include <QPointer>
#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>

class QWidget;

namespace platform::input {

using KeySet = std::bitset<256>;

struct JoystickState {
    bool present = false;
    int x = 0; // -32768..32767, left negative
    int y = 0; // -32768..32767, up negative
    std::uint32_t buttons = 0; // bit n - 1 for button n
};

// A direction counts when the stick is pushed more than half-way from centre on that axis.
bool stickLeft(const JoystickState& s);
bool stickRight(const JoystickState& s);
bool stickUp(const JoystickState& s);
bool stickDown(const JoystickState& s);
// Button n counts from 1.
bool buttonHeld(const JoystickState& s, int n);

// The first attached joystick, opened when it appears and dropped when it goes.
class Joystick {
public:
    Joystick();
    ~Joystick();
    Joystick(const Joystick&) = delete;
    Joystick& operator=(const Joystick&) = delete;

    JoystickState read();
    // Whether the joystick subsystem started (false without SDL; the game runs either way).
    bool available() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

class GameInput : public QObject {
    Q_OBJECT
public:
    explicit GameInput(QWidget* window);
    ~GameInput() override;

    // Takes a new sample of the keyboard and the joystick.
    void sample();
    // The keys held at the last sample, indexed by virtual-key code.
    const KeySet& keys() const { return sampled_; }
    bool keyHeld(int vk) const { return vk > 0 && vk < 256 && sampled_.test(std::size_t(vk)); }
    const JoystickState& joystick() const { return joystick_; }

    // Replaces the joystick (tests and benchmarks script it); nullptr restores the device.
    void setJoystickReader(std::function<JoystickState()> reader);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool belongsToWindow(QObject* object) const;

    QPointer<QWidget> window_;
    KeySet live_;
    KeySet sampled_;
    std::array<std::uint8_t, 256> keyOfScanCode_ {}; // the key a held scan code went down as
    JoystickState joystick_;
    std::unique_ptr<Joystick> device_;
    std::function<JoystickState()> reader_;
};

} // namespace platform::input
