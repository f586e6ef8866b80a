/*
 * Polls the first joystick through SDL when SUITE_HAVE_SDL2 is defined, and reports it absent
 * otherwise. Each branch supplies its own Impl and available(); the constructor, destructor and
 * read() after the #endif serve both. Nothing is pushed to callers: each read() also copes with a
 * device that was plugged in or removed since the last one.
 */
#include "platform/input/GameInput.h"

#include <algorithm>

#ifdef SUITE_HAVE_SDL2
#include <SDL.h>
#endif

namespace platform::input {

#ifdef SUITE_HAVE_SDL2

struct Joystick::Impl {
    bool started = false;
    SDL_Joystick* device = nullptr;

    Impl()
    {
        // Joystick only: no video, no window of SDL's own, and our process keeps its signals.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        started = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
        if (started)
            SDL_JoystickEventState(SDL_IGNORE); // polled, so nothing piles up in SDL's queue
    }

    ~Impl()
    {
        // The device goes before the subsystem, because shutting the subsystem down can invalidate
        // the handle.
        if (device)
            SDL_JoystickClose(device);
        if (started)
            SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }

    JoystickState read()
    {
        JoystickState s;
        if (!started)
            return s;
        SDL_JoystickUpdate(); // also notices devices coming and going
        if (device && !SDL_JoystickGetAttached(device)) {
            SDL_JoystickClose(device);
            device = nullptr;
        }
        // Tried again at every poll while nothing is open, so a joystick attached later is found
        // without a restart.
        if (!device && SDL_NumJoysticks() > 0)
            device = SDL_JoystickOpen(0);
        if (!device)
            return s;
        s.present = true;
        // With fewer than two axes the stick stays at 0,0, but the buttons still count.
        if (SDL_JoystickNumAxes(device) >= 2) {
            s.x = SDL_JoystickGetAxis(device, 0);
            s.y = SDL_JoystickGetAxis(device, 1);
        }
        // The mask has 32 bits, and a shift by 32 or more would be undefined.
        const int buttons = std::min(SDL_JoystickNumButtons(device), 32);
        for (int b = 0; b < buttons; ++b)
            if (SDL_JoystickGetButton(device, b))
                s.buttons |= std::uint32_t(1) << b;
        return s;
    }
};

bool Joystick::available() const
{
    return impl_->started;
}

#else

struct Joystick::Impl {
    JoystickState read() { return {}; }
};

bool Joystick::available() const
{
    return false;
}

#endif

Joystick::Joystick()
    : impl_(std::make_unique<Impl>())
{
}
Joystick::~Joystick() = default;
JoystickState Joystick::read()
{
    return impl_->read();
}

} // namespace platform::input
