// The commands that reach over several parts: the look and option dialogs, the music, the
// saved-game slots, the high scores, closing, the clock and the tray. Each changes the part that
// owns the state and has the window show it; the menus follow the parts by themselves.
#include "solo/Bricksolo.h"

#include "platform/core/AccessibleControl.h"
#include "platform/core/Application.h"
#include "platform/core/MessageBox.h"
#include "solo/BlockStyleDialog.h"
#include "solo/GameTexts.h"
#include "solo/HighScoreDialog.h"
#include "solo/KeyBindingDialog.h"
#include "solo/LevelDialog.h"
#include "solo/PlayerNameDialog.h"
#include "solo/SoloWindow.h"
#include "solo/clock/ClockWindow.h"
#include "solo/tray/SysTray.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>

namespace solo {

namespace {

// The one place a slot's failure is shown: in the box the player knows for it, its own caption
// and icon. Any other error goes on to the standard error box.
template<class Command> void reportingSlotErrors(QWidget* window, Command&& command)
{
    try {
        command();
    } catch (const SaveFileError& e) {
        platform::messageBox(window, QString::fromUtf8(texts::SaveErrorCaption), e.text(),
            platform::MsgIcon::Warning, platform::MsgButtons::Ok);
    }
}

} // namespace

// ---- The look and the options ----

void Bricksolo::setFullScreen(bool on)
{
    look_.setFullScreen(on);
    window_->applyFullScreen();
}

void Bricksolo::showBackgroundPicture(bool shown)
{
    look_.showBackground(shown);
    window_->showBackgroundPicture();
}

// The dialogs pause a running game first and leave it paused.
void Bricksolo::chooseLevel()
{
    LevelDialog dialog(game_, window_.get());
    window_->pauseGame();
    dialog.exec();
}

void Bricksolo::chooseKeys()
{
    // OK writes into the bindings even when its close check then keeps the dialog open.
    KeyBindings keys = playOptions_.keys();
    KeyBindingDialog dialog(keys, window_.get());
    window_->pauseGame();
    dialog.exec();
    playOptions_.setKeys(keys);
}

void Bricksolo::chooseBlockStyle()
{
    window_->pauseGame();
    BlockStyleDialog dialog(look_.blocksArePictures(), pickPicture_, window_.get());
    dialog.exec();
    if (const auto& outcome = dialog.outcome())
        look_.setBlockStyle(outcome->blocksArePictures, outcome->blockPicture);
    window_->showBlocks();
}

std::optional<TColor> Bricksolo::askColor()
{
    // The dialog opens at the colour last chosen in it, by either colour command.
    const std::optional<TColor> color = window_->askColor(look_.lastChosenColor());
    if (color)
        look_.rememberChosenColor(*color);
    return color;
}

void Bricksolo::choosePlayfieldColor()
{
    window_->pauseGame();
    if (const std::optional<TColor> color = askColor()) {
        look_.setPlayfieldColor(*color);
        window_->showPlayfieldColor();
    }
}

void Bricksolo::chooseWindowColor()
{
    window_->pauseGame();
    if (const std::optional<TColor> color = askColor()) {
        look_.setWindowColor(*color);
        window_->showWindowColor();
    }
}

void Bricksolo::chooseBackgroundPicture()
{
    window_->pauseGame();
    const QString path = pickPicture_(window_.get());
    if (path.isEmpty())
        return;
    // A file that cannot be read throws here: the picture shown stays, and so does its path.
    window_->setBackgroundPicture(readPictureFile(path));
    look_.setBackgroundPicturePath(path.toStdString());
}

void Bricksolo::loadBackgroundPictureAtStart()
{
    const QString path = QString::fromStdString(look_.backgroundPicturePath());
    // A picture that is gone is no picture, without a word.
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    platform::reportErrors([&] { window_->setBackgroundPicture(readPictureFile(path)); });
}

// ---- The music ----

void Bricksolo::startMusic()
{
    // A file that is there but does not play throws: no music, and the error box says why. The
    // music path stays as read either way and goes back into the file at close.
    if (!music_.start())
        platform::messageBox(window_.get(), QString::fromUtf8(texts::NoMusicCaption),
            QString::fromUtf8(texts::NoMusic), platform::MsgIcon::Information, platform::MsgButtons::Ok);
}

void Bricksolo::chooseMusic()
{
    window_->pauseGame();
    QFileDialog dialog(window_.get());
    dialog.setObjectName(QStringLiteral("OpenDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(QStringLiteral("所有音乐文件 (*.mp3 *.wav *.mid)"));
    platform::nameStandardDialogParts(dialog);
    std::string chosen;
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        chosen = dialog.selectedFiles().constFirst().toStdString();
    // A file that cannot be played is told in the error box; the game goes on.
    music_.choose(chosen);
}

// ---- Saved games and high scores ----

void Bricksolo::saveToSlot(const QString& fileName)
{
    reportingSlotErrors(window_.get(), [&] { savedGames_.save(fileName); });
}

void Bricksolo::loadFromSlot(const QString& fileName)
{
    reportingSlotErrors(window_.get(), [&] { window_->showLoadedGame(savedGames_.load(fileName)); });
}

void Bricksolo::showHighScores()
{
    window_->pauseGame();
    HighScoreDialog table(highScores_.table(), window_.get());
    table.exec();
}

void Bricksolo::offerHighScore(std::int32_t score)
{
    // A score that beats an entry asks for the name, enters and shows the table.
    const std::optional<int> place = highScores_.placeFor(score);
    if (!place)
        return;
    QString name;
    {
        PlayerNameDialog dialog(window_.get());
        if (dialog.exec() != QDialog::Accepted)
            return;
        name = dialog.name();
    }
    highScores_.enter(*place, ScoreEntry {name.toStdString(), score});
    HighScoreDialog table(highScores_.table(), window_.get());
    table.exec();
}

// ---- Closing, the clock and the tray ----

bool Bricksolo::confirmClose()
{
    window_->pauseGame();
    if (!closeQuestion_.asks())
        return true;
    const auto answer = platform::messageBox(window_.get(), QString::fromUtf8(texts::CloseCaption),
        QString::fromUtf8(texts::CloseQuestion), platform::MsgIcon::Warning, platform::MsgButtons::YesNo);
    if (answer == platform::MsgResult::Yes)
        return false;
    platform::messageBox(window_.get(), QString::fromUtf8(texts::FarewellCaption),
        QString::fromUtf8(texts::Farewell), platform::MsgIcon::Information, platform::MsgButtons::Ok);
    return true;
}

void Bricksolo::toggleClock()
{
    hiding_.toggleClock();
    clock_->setVisible(hiding_.clockWanted());
    window_->activateWindow();
    window_->setFocus();
}

void Bricksolo::hideToTray()
{
    if (hiding_.clockWanted())
        clock_->hide();
    window_->pauseGame();
    if (music_.commands().pause && music_.controller().state() == MusicState::Playing)
        platform::reportErrors([this] { music_.pause(); });
    if (hiding_.hide(tray_->isAvailable()) == WindowHiding::Hidden::Minimised) {
        // No tray to come back from: minimised, still on the task bar; the window coming back
        // brings the clock, the music and the game back as the tray's restore does.
        window_->showMinimized();
        return;
    }
    tray_->setActive(true);
    window_->hide();
    closeQuestion_.hiddenToTray();
}

void Bricksolo::restoreFromTray()
{
    hiding_.cameBack();
    if (hiding_.clockWanted())
        clock_->show();
    window_->show();
    window_->raise();
    window_->activateWindow();
    tray_->setActive(false);
    comeBackFromHiding();
    closeQuestion_.backFromTray();
}

void Bricksolo::comeBackFromHiding()
{
    // The music plays again only where its Play command could.
    if (music_.commands().play)
        platform::reportErrors([this] { music_.play(); });
    window_->continueGame();
}

void Bricksolo::quitFromTray()
{
    // Qt ends the program when its last shown window closes; a hidden one closing ends nothing.
    const bool hidden = window_->isHidden();
    if (!window_->close())
        return;
    tray_->setActive(false);
    if (hidden)
        QCoreApplication::quit();
}

} // namespace solo
