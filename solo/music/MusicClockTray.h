#pragma once
// What the game window keeps for its music, its clock and its tray icon (SoloWindowMusic.cpp,
// SoloWindowHide.cpp). Made before the window's own controls.
#include "solo/SoloWindow.h"
#include "solo/clock/ClockWindow.h"
#include "solo/music/MediaMusicDevice.h"
#include "solo/music/SoloMusic.h"
#include "solo/tray/SysTray.h"

#include <memory>

namespace solo {

struct SoloWindow::MusicClockTray {
    explicit MusicClockTray(SoloWindow& window);

    MediaMusicDevice device; // "Audio"
    SoloMusic music {device};
    // A window of its own, above all others; it must not close with the game window's hide.
    std::unique_ptr<ClockWindow> clock = std::make_unique<ClockWindow>();
    SysTray* tray; // "SysTray", a child of the window
    std::unique_ptr<QObject> restoreWatch; // the window coming back from a minimised hide
};

} // namespace solo
