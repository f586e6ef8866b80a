// Closing the window, and the sound effects.
#include "solo/UMain.h"

#include "platform/core/Error.h"
#include "platform/core/MessageBox.h"
#include "platform/media/MediaDevice.h"
#include "platform/menus/MenuCommands.h"
#include "solo/GameTexts.h"

#include <QCloseEvent>
#include <QFileInfo>

namespace solo {

void TfrmGame::MenuExitClick()
{
    close();
}

void TfrmGame::closeEvent(QCloseEvent* event)
{
    bool canClose = true;
    FormCloseQuery(canClose);
    if (canClose)
        event->accept();
    else
        event->ignore();
}

void TfrmGame::FormCloseQuery(bool& canClose)
{
    platform::invokeCommand(MenuPause);
    if (NoExitConfirm) {
        canClose = true;
        return;
    }
    const auto answer = platform::messageBox(this, QString::fromUtf8(texts::CloseCaption),
        QString::fromUtf8(texts::CloseQuestion), platform::MsgIcon::Warning, platform::MsgButtons::YesNo);
    if (answer == platform::MsgResult::Yes) {
        canClose = false;
        return;
    }
    platform::messageBox(this, QString::fromUtf8(texts::FarewellCaption), QString::fromUtf8(texts::Farewell),
        platform::MsgIcon::Information, platform::MsgButtons::Ok);
    canClose = true;
}

void TfrmGame::PlaySoundFile(const QString& path)
{
    if (!SoundEffectsOn || !QFileInfo::exists(path))
        return;
    Sound->setFileName(path);
    try {
        Sound->Open();
        Sound->Play();
    } catch (const platform::Error&) {
        // An effect the device cannot play is skipped like a missing one: the landing or the
        // game over it belongs to must run to its end.
    }
}

} // namespace solo
