#pragma once
// The size rule of the main window and the placement of its game panel.

namespace solo {

constexpr int PanelWidth = 356;
constexpr int PanelHeight = 425;
constexpr int WindowedWidth = 357;
constexpr int WindowedHeight = 471;

struct WindowFit {
    int width, height; // outer size after the rule
    int panelLeft, panelTop; // in the client area
};

// The resize rule for an outer size W x H: at least 386 x 475, the panel centred horizontally
// and, when the window is tall enough, a little above the vertical middle.
WindowFit fitWindow(int width, int height);

// The same rule for a window known by its client size and the size its frame adds around it
// (0 x 0 until the window system has framed the window): the client size that gives the ruled
// outer size, the least client size that keeps the outer size within the rule, and the panel.
struct ClientFit {
    int width, height;
    int minWidth, minHeight;
    int panelLeft, panelTop;
};
ClientFit fitClient(int clientWidth, int clientHeight, int frameWidth, int frameHeight);

// In full screen the panel is centred on the screen.
struct PanelPlace {
    int left, top;
};
PanelPlace fullScreenPanel(int screenWidth, int screenHeight);

// Nearest integer, halves to the even neighbour.
int roundHalfEven(double value);

} // namespace solo
