/*
 * Copies the play options from and to the settings, and stores each change before `changed` runs,
 * so that a listener already reads the new values.
 */
#include "solo/PlayOptions.h"

namespace solo {

void PlayOptions::applySettings(const SoloSettings& settings)
{
    keys_ = settings.keys;
    soundEffects_ = settings.soundEffects;
    tell();
}

void PlayOptions::writeSettings(SoloSettings& settings) const
{
    settings.keys = keys_;
    settings.soundEffects = soundEffects_;
}

void PlayOptions::setKeys(const KeyBindings& keys)
{
    keys_ = keys;
    tell();
}

void PlayOptions::setSoundEffects(bool on)
{
    soundEffects_ = on;
    tell();
}

void PlayOptions::tell() const
{
    // Calling an empty std::function would throw.
    if (changed)
        changed();
}

} // namespace solo
