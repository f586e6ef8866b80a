// Closing the window, and the sound effects.
#include "solo/SoloWindow.h"

#include "platform/core/Application.h"
#include "platform/core/Error.h"
#include "platform/core/Folders.h"
#include "platform/core/MessageBox.h"
#include "platform/media/MediaDevice.h"
#include "solo/GameTexts.h"

#include <QCloseEvent>
#include <QFileInfo>

namespace solo {

void SoloWindow::closeEvent(QCloseEvent* event)
{
    if (!confirmClose()) {
        event->ignore();
        return;
    }
    // A settings file that cannot be written is reported; the window closes all the same.
    platform::reportErrors([this] { saveSettings(); });
    event->accept();
}

bool SoloWindow::confirmClose()
{
    pauseGame();
    if (!closeQuestion_.asks())
        return true;
    const auto answer = platform::messageBox(this, QString::fromUtf8(texts::CloseCaption),
        QString::fromUtf8(texts::CloseQuestion), platform::MsgIcon::Warning, platform::MsgButtons::YesNo);
    if (answer == platform::MsgResult::Yes)
        return false;
    platform::messageBox(this, QString::fromUtf8(texts::FarewellCaption), QString::fromUtf8(texts::Farewell),
        platform::MsgIcon::Information, platform::MsgButtons::Ok);
    return true;
}

void SoloWindow::playSoundEffect(const QString& windowsPath)
{
    const QString path = programFolder_ + platform::nativeRelativePath(windowsPath);
    if (!settings_.soundEffects || !QFileInfo::exists(path))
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
