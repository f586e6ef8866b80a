#include "solo/WindowLayout.h"

#include <cmath>

namespace solo {

int RoundHalfEven(double value)
{
    const double floor = std::floor(value);
    const double fraction = value - floor;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(floor, 2.0) != 0.0))
        return int(floor) + 1;
    return int(floor);
}

WindowFit FitWindow(int width, int height)
{
    WindowFit fit {width, height, 0, 0};
    if (fit.width < PanelWidth + 30)
        fit.width = PanelWidth + 30;
    if (fit.height < PanelHeight + 50) {
        fit.height = PanelHeight + 50;
        fit.panelTop = 0;
    } else {
        fit.panelTop = RoundHalfEven((fit.height - PanelHeight) / 2.0) - 30;
    }
    fit.panelLeft = RoundHalfEven((fit.width - PanelWidth) / 2.0);
    return fit;
}

ClientFit FitClient(int clientWidth, int clientHeight, int frameWidth, int frameHeight)
{
    const WindowFit outer = FitWindow(clientWidth + frameWidth, clientHeight + frameHeight);
    return {outer.width - frameWidth, outer.height - frameHeight, PanelWidth + 30 - frameWidth,
        PanelHeight + 50 - frameHeight, outer.panelLeft, outer.panelTop};
}

} // namespace solo
