#pragma once
// Text contrast as WCAG 2 measures it: (L1 + 0.05) / (L2 + 0.05) of the relative luminances.
// AA asks 4.5:1 for ordinary text.
#include <QColor>

namespace platform::skin {

constexpr double minimumTextContrast = 4.5;

double relativeLuminance(const QColor& c);
double contrastRatio(const QColor& a, const QColor& b);

} // namespace platform::skin
