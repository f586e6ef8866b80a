#pragma once
// Where a scrolling banner's text stands, as a function of the time since the text was set: the
// text comes in at the right edge, moves left at a steady pace, and once it has left on the left
// comes in again at the right. Whatever was or was not drawn meanwhile, the position at a given
// time is the same, so a banner that was not seen for a while stands where it would have been.
#include <cstdint>

namespace platform {

class BannerScroll {
public:
    static constexpr int defaultPixelsPerSecond = 20;

    explicit BannerScroll(int pixelsPerSecond = defaultPixelsPerSecond);

    // A new text, or a new start: at `nowMs` its left edge is at the right edge of `width`.
    void restart(std::int64_t nowMs, int width, int textWidth);
    // A new width or text width that keeps the text where it stands at `nowMs` (as far as the new
    // cycle allows).
    void resize(std::int64_t nowMs, int width, int textWidth);

    // Pixels moved since the start; only grows, so two frames differ by a plain shift.
    std::int64_t travelAt(std::int64_t nowMs) const;
    // The text's left edge, in widget coordinates, after `travel` pixels.
    int offsetAfter(std::int64_t travel) const;
    int offsetAt(std::int64_t nowMs) const { return offsetAfter(travelAt(nowMs)); }
    // Milliseconds from `nowMs` until the text next moves (at least 1).
    int msUntilNextStep(std::int64_t nowMs) const;

    int width() const { return width_; }
    int textWidth() const { return textWidth_; }
    // One cycle: from entering at the right edge to entering there again.
    int cycle() const { return width_ + textWidth_; }

private:
    int pixelsPerSecond_;
    std::int64_t startMs_ = 0;
    std::int64_t startTravel_ = 0; // pixels already moved at startMs_
    int width_ = 0;
    int textWidth_ = 1;
};

} // namespace platform
