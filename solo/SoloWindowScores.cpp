// The high-score table: loaded at start-up, offered each final score, shown from the menu.
#include "solo/SoloWindow.h"

#include "solo/HighScoreDialog.h"
#include "solo/PlayerNameDialog.h"

namespace solo {

void SoloWindow::loadHighScoreTable()
{
    highScores_.load();
}

// The place is found first, so a score that earns none never asks for a name. Cancelling the name
// dialog leaves the table unchanged.
void SoloWindow::offerHighScore(std::int32_t score)
{
    const std::optional<int> place = highScores_.placeFor(score);
    if (!place)
        return;
    QString name;
    if (!askPlayerName(name))
        return;
    highScores_.enter(*place, ScoreEntry {name.toStdString(), score});
    HighScoreDialog table(highScores_.table(), this);
    table.exec();
}

// Writes to name only when the dialog is accepted.
bool SoloWindow::askPlayerName(QString& name)
{
    PlayerNameDialog dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    name = dialog.name();
    return true;
}

void SoloWindow::showHighScores()
{
    // Pauses before the modal table opens; the player has to continue the game afterwards.
    pauseGame();
    HighScoreDialog table(highScores_.table(), this);
    table.exec();
}

} // namespace solo
