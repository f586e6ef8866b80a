#pragma once
// The volume and the balance as the user set them, whichever control moved them (the two bars,
// the desktop bus): the label's text and the wave-out levels follow each change, and whoever
// shows them is told. No widgets.
#include <QString>
#include <functional>

namespace player {

class SoundLevels {
public:
    using ApplyLevels = std::function<void(int right, int left)>;
    // apply sets the wave-out levels (the device's in the program, a record in tests).
    explicit SoundLevels(ApplyLevels apply);

    int volume() const { return volume_; } // 0..100
    int balance() const { return balance_; } // -100 (left only)..100 (right only)

    // Each clamps to its range and does nothing when the value stays. A new volume sets both
    // channels to it, whatever the balance; a new balance sets them from the volume and itself.
    void setVolume(int volume);
    void setBalance(int balance);

    std::function<void(const QString& text)> showLabel; // "音量:37%", "平衡:左20%"
    std::function<void()> changed; // after either value changed

private:
    ApplyLevels apply_;
    int volume_ = 0;
    int balance_ = 0;
};

} // namespace player
