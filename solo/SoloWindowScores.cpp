// The high-score table: loaded at start-up, offered each final score, shown from the menu. The
// registry store may fail; the table then lives on in memory and the user hears of it once.
#include "solo/SoloWindow.h"

#include "platform/core/Error.h"
#include "platform/core/MessageBox.h"
#include "platform/registry/Registry.h"
#include "solo/HighScoreDialog.h"
#include "solo/HighScoreStore.h"
#include "solo/PlayerNameDialog.h"

namespace solo {

namespace {

// %1: the registry store's file.
const char* const CannotRead
    = "无法从注册表存储文件 %1 读取高分榜。这次游戏的高分只记在内存里，退出后不会保留；"
      "请检查这个文件和它所在文件夹的读写权限。";
const char* const CannotSave
    = "无法把高分榜保存到注册表存储文件 %1。这次游戏的高分只记在内存里，退出后不会保留；"
      "请检查这个文件和它所在文件夹的读写权限。";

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
        platform::showErrorBox(
            platform::withCause(QString::fromUtf8(failureText).arg(platform::registryStorePath()), e.text()));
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
