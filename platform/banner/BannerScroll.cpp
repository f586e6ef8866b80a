#include "platform/banner/BannerScroll.h"

#include <algorithm>

namespace platform {

BannerScroll::BannerScroll(int pixelsPerSecond)
    : pixelsPerSecond_(std::max(1, pixelsPerSecond))
{
}

void BannerScroll::restart(std::int64_t nowMs, int width, int textWidth)
{
    startMs_ = nowMs;
    startTravel_ = 0;
    width_ = std::max(0, width);
    textWidth_ = std::max(1, textWidth);
}

void BannerScroll::resize(std::int64_t nowMs, int width, int textWidth)
{
    const int offset = offsetAt(nowMs);
    width_ = std::max(0, width);
    textWidth_ = std::max(1, textWidth);
    // Travel t puts the text at width - (t mod cycle); keep the offset if it lies on the new cycle.
    const int kept = std::clamp(offset, 1 - textWidth_, width_);
    startMs_ = nowMs;
    startTravel_ = width_ - kept;
}

std::int64_t BannerScroll::travelAt(std::int64_t nowMs) const
{
    const std::int64_t elapsed = std::max<std::int64_t>(0, nowMs - startMs_);
    return startTravel_ + elapsed * pixelsPerSecond_ / 1000;
}

int BannerScroll::offsetAfter(std::int64_t travel) const
{
    return width_ - int(travel % cycle());
}

int BannerScroll::msUntilNextStep(std::int64_t nowMs) const
{
    const std::int64_t elapsed = std::max<std::int64_t>(0, nowMs - startMs_);
    const std::int64_t steps = elapsed * pixelsPerSecond_ / 1000;
    // The first millisecond at which elapsed * pace / 1000 reaches steps + 1.
    const std::int64_t next = ((steps + 1) * 1000 + pixelsPerSecond_ - 1) / pixelsPerSecond_;
    return int(std::max<std::int64_t>(1, next - elapsed));
}

} // namespace platform
