#pragma once
// Animates a window as it is shown and hidden, with an effect picked at random each time. The
// settings are the classic component's: Delay 100, Frames 6, Steps 50 make a smooth effect of
// Frames x Delay / 2 = 300 ms whose progress moves in 50 even steps. However it ends (finished,
// interrupted by the next one, or its window gone), the window is left fully opaque, unmasked
// and at its place. Where the window system cannot animate (offscreen, minimal) windows are
// shown and hidden at once.
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <functional>

class QVariantAnimation;
class QWidget;

namespace platform::animation {

enum class Effect { Fade, Roll, Slide, Zoom };
inline constexpr Effect allEffects[] = {Effect::Fade, Effect::Roll, Effect::Slide, Effect::Zoom};

struct AnimationSettings {
    int delay = 100;
    int frames = 6;
    int steps = 50;
    int durationMs() const { return delay * frames / 2; }
};

class WindowAnimator : public QObject {
    Q_OBJECT
public:
    explicit WindowAnimator(QWidget* window, AnimationSettings settings = {});
    ~WindowAnimator() override;

    static bool windowSystemCanAnimate();
    // Tests turn effects on where the platform would skip them.
    void setCanAnimate(bool can) { canAnimate_ = can; }
    void setEffectChooser(std::function<Effect()> choose) { choose_ = std::move(choose); }

    // Shows the window (then raises and activates it) or hides it, animated.
    void showAnimated();
    void hideAnimated();

    bool isRunning() const;
    Effect lastEffect() const { return effect_; }
    const AnimationSettings& settings() const { return settings_; }

signals:
    void finished();

private:
    void start(bool showing);
    void applyFrame(double progress);
    void finish();
    void restoreWindow();

    QPointer<QWidget> window_;
    AnimationSettings settings_;
    bool canAnimate_;
    std::function<Effect()> choose_;
    QVariantAnimation* animation_ = nullptr;
    Effect effect_ = Effect::Fade;
    bool showing_ = true;
    QPoint home_;
};

} // namespace platform::animation
