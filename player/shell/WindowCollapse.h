#pragma once
// `Button9` "隐藏": the window folds to the top of its panel and opens again. The rule is on the
// window's outer height (frame and menu included): above 500 it becomes 180, otherwise 536, so
// the first press after start collapses.
namespace player {

constexpr int kCollapsedOuterHeight = 180;
constexpr int kExpandedOuterHeight = 536;

constexpr int nextOuterHeight(int outerHeight)
{
    return outerHeight > 500 ? kCollapsedOuterHeight : kExpandedOuterHeight;
}

// The client height that gives the wanted outer height, the frame staying as it is.
constexpr int clientHeightFor(int wantedOuterHeight, int outerHeight, int clientHeight)
{
    return clientHeight + (wantedOuterHeight - outerHeight);
}

} // namespace player
