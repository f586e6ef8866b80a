#include "platform/input/GameInput.h"

#include "platform/keys/VirtualKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace platform::input {

namespace {
constexpr int HalfRange = 16384;
}

bool stickLeft(const JoystickState& s)
{
    return s.present && s.x < -HalfRange;
}
bool stickRight(const JoystickState& s)
{
    return s.present && s.x >= HalfRange;
}
bool stickUp(const JoystickState& s)
{
    return s.present && s.y < -HalfRange;
}
bool stickDown(const JoystickState& s)
{
    return s.present && s.y >= HalfRange;
}

bool buttonHeld(const JoystickState& s, int n)
{
    return s.present && n >= 1 && n <= 32 && (s.buttons & (std::uint32_t(1) << (n - 1))) != 0;
}

GameInput::GameInput(QWidget* window)
    : QObject(window)
    , window_(window)
{
    // Key events go to the focus widget, which may be any child of the window.
    qApp->installEventFilter(this);
}

GameInput::~GameInput() = default;

void GameInput::setJoystickReader(std::function<JoystickState()> reader)
{
    reader_ = std::move(reader);
}

void GameInput::sample()
{
    if (window_ && window_->isActiveWindow())
        sampled_ = live_;
    else
        sampled_.reset();
    if (reader_) {
        joystick_ = reader_();
        return;
    }
    if (!device_)
        device_ = std::make_unique<Joystick>();
    joystick_ = device_->read();
}

bool GameInput::belongsToWindow(QObject* object) const
{
    auto* widget = qobject_cast<QWidget*>(object);
    return widget && window_ && widget->window() == window_;
}

bool GameInput::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        if (!belongsToWindow(watched))
            break;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->isAutoRepeat())
            break;
        const unsigned scan = key->nativeScanCode();
        int vk = platform::vk::fromKeyEvent(*key);
        // A release may map differently when Num Lock changed while the key was down.
        if (event->type() == QEvent::KeyRelease && scan > 0 && scan < 256 && keyOfScanCode_[scan] != 0)
            vk = keyOfScanCode_[scan];
        if (vk <= 0 || vk >= 256)
            break;
        const bool down = event->type() == QEvent::KeyPress;
        live_.set(std::size_t(vk), down);
        if (scan > 0 && scan < 256)
            keyOfScanCode_[scan] = down ? std::uint8_t(vk) : 0;
        break;
    }
    case QEvent::WindowDeactivate:
        // Releases made elsewhere never reach us.
        if (watched == window_) {
            live_.reset();
            keyOfScanCode_.fill(0);
        }
        break;
    default:
        break;
    }
    return false;
}

} // namespace platform::input

// Compiled here rather than in the library's shared moc unit, so programs that never use game
// input do not pull this object, and SDL with it, into their link.
#include "moc_GameInput.cpp"
