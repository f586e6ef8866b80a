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
WindowFit FitWindow(int width, int height);

// Nearest integer, halves to the even neighbour.
int RoundHalfEven(double value);

} // namespace solo
