#pragma once
// The options that change play rather than the look: the five key bindings and whether the sound
// effects play. Read from the settings at start and written back at close; the window maps keys
// and plays effects through them, and the sound item's check mark follows `changed`. No Qt.
#include "solo/SoloSettings.h"

#include <functional>

namespace solo {

class PlayOptions {
public:
    // Takes the play keys from the settings / puts them back, leaving the other keys alone.
    void applySettings(const SoloSettings& settings);
    void writeSettings(SoloSettings& settings) const;

    const KeyBindings& keys() const { return keys_; }
    void setKeys(const KeyBindings& keys);
    bool soundEffects() const { return soundEffects_; }
    void setSoundEffects(bool on);

    // After every change.
    std::function<void()> changed;

private:
    void tell() const;

    KeyBindings keys_;
    bool soundEffects_ = SoloSettings {}.soundEffects;
};

} // namespace solo
