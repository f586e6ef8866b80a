// The high-score table: loaded at start-up, offered each final score, shown from the menu. The
// registry store may fail; the table then lives on in memory and the user hears of it once.
#include "solo/SoloWindow.h"

#include "platform/core/Error.h"
#include "platform/core/MessageBox.h"
#include "solo/HighScoreDialog.h"
#include "solo/HighScoreStore.h"
#include "solo/PlayerNameDialog.h"

namespace solo {

namespace {

const char* const CannotRead = "The high-score table could not be read from the registry store. This run "
                               "keeps its high scores in memory only.";
const char* const CannotSave = "The high-score table could not be saved in the registry store. This run "
                               "keeps its high scores in memory only.";

} // namespace

template<class StoreCall> void SoloWindow::useScoreStore(const char* failureText, StoreCall&& call)
{
    QString notices;
    try {
        notices = call();
    } catch (const platform::Error& e) {
        if (scoreStoreFailureReported_)
            return;
        scoreStoreFailureReported_ = true;
        platform::showErrorBox(platform::withCause(QString::fromUtf8(failureText), e.text()));
        return;
    }
    // A broken store set aside is news of its own.
    if (!notices.isEmpty())
        platform::showErrorBox(notices);
}

void SoloWindow::loadHighScoreTable()
{
    useScoreStore(CannotRead, [] { return initHighScores(); });
    useScoreStore(CannotRead, [this] { return loadHighScores(highScores_); });
}

void SoloWindow::offerHighScore(std::int32_t score)
{
    const std::optional<int> place = highScores_.placeFor(score);
    if (!place)
        return;
    QString name;
    if (!askPlayerName(name))
        return;
    highScores_.insert(*place, ScoreEntry {name.toStdString(), score});
    useScoreStore(CannotSave, [this] { return saveHighScores(highScores_); });
    HighScoreDialog table(highScores_, this);
    table.exec();
}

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
    pauseGame();
    HighScoreDialog table(highScores_, this);
    table.exec();
}

} // namespace solo
