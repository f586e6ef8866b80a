/*
 * Computes sRGB relative luminance from gamma-decoded channels and compares two colours by it. The
 * larger luminance goes on top, so argument order does not matter and ratios run from 1 to 21.
 */
#include "platform/skin/Contrast.h"

#include <algorithm>
#include <cmath>

namespace platform::skin {

namespace {

double channel(double c)
{
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

double relativeLuminance(const QColor& c)
{
    const QColor rgb = c.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace platform::skin
