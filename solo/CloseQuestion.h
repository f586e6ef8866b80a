#pragma once
// Whether closing the window asks first: once a game has begun, but not while the window is
// hidden in the tray, where quitting ends the program without a word. Coming back from the tray
// asks again, game or not.
namespace solo {

class CloseQuestion {
public:
    bool asks() const { return asks_; }
    void gameBegun() { asks_ = true; }
    void hiddenToTray() { asks_ = false; }
    void backFromTray() { asks_ = true; }

private:
    bool asks_ = false;
};

} // namespace solo
