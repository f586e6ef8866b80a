#pragma once
// The clock's place on screen and the window's hiding: the clock is wanted (F9) or not, off at
// every start, and it leaves the screen while the window hides, in the tray or, with no tray to
// go to, minimised. The clock item's check mark follows `changed`. No Qt.
#include <functional>

namespace solo {

class WindowHiding {
public:
    enum class Hidden { No, InTray, Minimised };

    bool clockWanted() const { return clockWanted_; }
    void toggleClock()
    {
        clockWanted_ = !clockWanted_;
        tell();
    }
    Hidden hidden() const { return hidden_; }
    // Where the window goes: the tray when there is one.
    Hidden hide(bool trayAvailable)
    {
        hidden_ = trayAvailable ? Hidden::InTray : Hidden::Minimised;
        tell();
        return hidden_;
    }
    // The window is back (from the tray's restore, or un-minimised after a hide).
    void cameBack()
    {
        hidden_ = Hidden::No;
        tell();
    }

    // After every change.
    std::function<void()> changed;

private:
    void tell() const
    {
        if (changed)
            changed();
    }

    bool clockWanted_ = false;
    Hidden hidden_ = Hidden::No;
};

} // namespace solo
