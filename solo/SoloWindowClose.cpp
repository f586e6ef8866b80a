// Closing the window, and the sound effects.
#include "solo/SoloWindow.h"

#include "platform/core/Application.h"
#include "platform/core/Error.h"
#include "platform/core/Folders.h"
#include "platform/media/MediaDevice.h"
#include "solo/PlayOptions.h"

#include <QCloseEvent>
#include <QFileInfo>

namespace solo {

void SoloWindow::closeEvent(QCloseEvent* event)
{
    if (closeQuery && !closeQuery()) {
        event->ignore();
        return;
    }
    // What closing writes is reported when it fails; the window closes all the same.
    if (closing)
        platform::reportErrors(closing);
    event->accept();
}

void SoloWindow::playSoundEffect(const QString& windowsPath)
{
    const QString path = programFolder_ + platform::nativeRelativePath(windowsPath);
    if (!options_.soundEffects() || !QFileInfo::exists(path))
        return;
    effectsPlayer_->setFileName(path);
    try {
        effectsPlayer_->Open();
        effectsPlayer_->Play();
    } catch (const platform::Error&) {
        // An effect the device cannot play is skipped like a missing one: the landing or the
        // game over it belongs to must run to its end.
    }
}

} // namespace solo
