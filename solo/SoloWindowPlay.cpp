// The game commands, gravity, keys and landings: the window's side of play. The model decides;
// this draws, labels, talks, keeps the timers in step with it and tells the menus (gameStateChanged).
#include "solo/SoloWindow.h"

#include "platform/core/MessageBox.h"
#include "solo/BufferedPaintBox.h"
#include "solo/GameDrawing.h"
#include "solo/GameTexts.h"
#include "solo/LevelLabel.h"
#include "solo/PlayOptions.h"
#include "solo/SavedGames.h"
#include "solo/SoloLook.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace solo {

namespace {

QRect toQRect(const PixelRect& r)
{
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

} // namespace

void SoloWindow::followGameState()
{
    gravityTimer_.setEnabled(game_.isRunning());
    landingTimer_.setEnabled(game_.landingPending());
    if (gameStateChanged)
        gameStateChanged(); // the game menu
}

void SoloWindow::startGame()
{
    if (game_.phase() != SoloGame::Phase::Idle)
        return;
    beginGame(false);
}

void SoloWindow::beginGame(bool fromReplay)
{
    playfieldCover_->hide();
    game_.start();
    drawBoard(paintBox_->canvas(), look_.blocks(), game_.board());
    paintBox_->showDrawn(toQRect(PlayfieldFrame));
    if (!fromReplay)
        setMessage(QString::fromUtf8(texts::GameStarted));
    if (gameBegun)
        gameBegun();
    // The first piece shows at its first move.
    drawNextShape(paintBox_->canvas(), look_.blocks(), game_);
    paintBox_->showDrawn(toQRect(PreviewBox));
    followGameState();
}

void SoloWindow::showPieceRedraw(const PieceRedraw& redraw)
{
    // Only the squares the piece leaves and enters are shown again (a drop's two areas can be
    // the whole field apart).
    drawPieceRedraw(paintBox_->canvas(), look_.blocks(), redraw);
    paintBox_->showDrawn(toQRect(pieceArea(redraw.from)));
    paintBox_->showDrawn(toQRect(pieceArea(redraw.to)));
}

void SoloWindow::gravityTick()
{
    gravityTimer_.setInterval(gravityInterval(game_.level()));
    showScore();
    const PlayStep step = game_.tick();
    if (step.redraw)
        showPieceRedraw(*step.redraw);
    // Re-arming keeps the countdown: at the fastest gravity the landing still comes 50 ms later.
    landingTimer_.setEnabled(game_.landingPending());
    levelLabel_->setLevel(game_.level());
    levelLabel_->setTextColor(platform::toQColor(randomColor(random_)));
}

void SoloWindow::handleGameKey(int key)
{
    const PlayStep step = game_.keyPressed(actionForKey(options_.keys(), key));
    landingTimer_.setEnabled(game_.landingPending()); // any key cancels a pending landing
    if (step.redraw)
        showPieceRedraw(*step.redraw);
    if (step.landing) {
        gravityTimer_.setEnabled(false);
        showLanding(*step.landing);
    }
}

void SoloWindow::landPiece()
{
    gravityTimer_.setEnabled(false);
    showLanding(game_.land());
}

void SoloWindow::showLanding(const Landing& landing)
{
    showScore();
    playSoundEffect(QStringLiteral("Sound\\Stop.wav"));
    if (landing.gameOver) {
        endGame(landing);
        return;
    }
    // Found rows are packed top first.
    if (landing.fullRows[0] != 0)
        playSoundEffect(QStringLiteral("Sound\\Delaline.wav"));
    if (landing.rowsCleared > 0) {
        drawBoard(paintBox_->canvas(), look_.blocks(), game_.board());
        paintBox_->showDrawn(toQRect(PlayfieldFrame));
    }
    // The next piece shows at its first move.
    drawNextShape(paintBox_->canvas(), look_.blocks(), game_);
    paintBox_->showDrawn(toQRect(PreviewBox));
    if (landing.levelUp) {
        setMessage(QString::fromUtf8(texts::LevelUpMessage(landing.level)));
        playSoundEffect(QStringLiteral("Sound\\LevelOut.Wav"));
    }
    // The gravity timer starts again: its next tick comes one full interval from now.
    followGameState();
    showScore();
}

void SoloWindow::endGame(const Landing& landing)
{
    // Both timers stop before the box's nested event loop runs.
    followGameState();
    // The deciding piece may never have moved, so it was never drawn; it stays on screen with
    // the stack.
    const PiecePlace place = game_.position();
    drawPiece(paintBox_->canvas(), look_.blocks(), cellPixelX(place.x), cellPixelY(place.y), game_.piece());
    paintBox_->showDrawn(toQRect(pieceArea(place)));
    setMessage(QString::fromUtf8(texts::GameOverText(landing.level)));
    playSoundEffect(QStringLiteral("Sound\\Lough.wav"));
    platform::messageBox(this, QString::fromUtf8(texts::GameOverCaption),
        QString::fromUtf8(texts::GameOverPrefix) + messageLabel_->text(), platform::MsgIcon::Information,
        platform::MsgButtons::Ok);
    if (gameEnded)
        gameEnded(game_.score());
}

void SoloWindow::pauseGame()
{
    if (!game_.pause())
        return;
    playfieldCover_->show();
    followGameState();
    setMessage(QString::fromUtf8(texts::Paused));
}

void SoloWindow::continueGame()
{
    if (!game_.resume())
        return;
    playfieldCover_->hide();
    followGameState();
    setMessage(QString::fromUtf8(texts::Continued));
}

void SoloWindow::replayGame()
{
    if (game_.phase() == SoloGame::Phase::Idle)
        return;
    pauseGame();
    if (platform::messageBox(this, QString::fromUtf8(texts::ReplayCaption),
            QString::fromUtf8(texts::ReplayQuestion), platform::MsgIcon::Question,
            platform::MsgButtons::YesNo)
        != platform::MsgResult::Yes)
        return;
    setMessage(QString::fromUtf8(texts::ReplayText(game_.level())));
    if (gameEnded)
        gameEnded(game_.score());
    beginGame(true);
}

void SoloWindow::showLoadedGame(const LoadedGame& loaded)
{
    if (loaded.pausedByLoad)
        setMessage(QString::fromUtf8(texts::Paused));
    playfieldCover_->show();
    followGameState();

    // The full-width colon until the next gravity tick shows its own label.
    shownScore_.reset();
    scoreLabel_->setText(QString::fromUtf8(texts::LoadedScorePrefix) + QString::number(game_.score()));
    scoreLabel_->adjustSize();
    // The falling piece stays as it was and is drawn over the loaded grid.
    repaintGamePicture();
    paintBox_->showDrawn(paintBox_->rect());
}

} // namespace solo
