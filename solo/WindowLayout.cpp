/*
 * Computes the main window's size and its panel's position with plain arithmetic, touching no
 * window. The client version adds the frame, applies the outer rule and takes the frame off again.
 */
#include "solo/WindowLayout.h"

#include <cmath>

namespace solo {

int roundHalfEven(double value)
{
    const double floor = std::floor(value);
    const double fraction = value - floor;
    // A half goes up only from an odd floor: 87.5 gives 88, 42.5 gives 42.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(floor, 2.0) != 0.0))
        return int(floor) + 1;
    return int(floor);
}

WindowFit fitWindow(int width, int height)
{
    WindowFit fit {width, height, 0, 0};
    if (fit.width < PanelWidth + 30)
        fit.width = PanelWidth + 30;
    if (fit.height < PanelHeight + 50) {
        fit.height = PanelHeight + 50;
        fit.panelTop = 0;
    } else {
        fit.panelTop = roundHalfEven((fit.height - PanelHeight) / 2.0) - 30;
    }
    fit.panelLeft = roundHalfEven((fit.width - PanelWidth) / 2.0);
    return fit;
}

PanelPlace fullScreenPanel(int screenWidth, int screenHeight)
{
    return {
        roundHalfEven((screenWidth - PanelWidth) / 2.0), roundHalfEven((screenHeight - PanelHeight) / 2.0)};
}

// Client 357 x 471 with a 16 x 39 frame is 373 x 510 outside, ruled to 386 x 510: the client
// becomes 370 x 471, the panel at (15, 12).
ClientFit fitClient(int clientWidth, int clientHeight, int frameWidth, int frameHeight)
{
    const WindowFit outer = fitWindow(clientWidth + frameWidth, clientHeight + frameHeight);
    return {outer.width - frameWidth, outer.height - frameHeight, PanelWidth + 30 - frameWidth,
        PanelHeight + 50 - frameHeight, outer.panelLeft, outer.panelTop};
}

} // namespace solo
