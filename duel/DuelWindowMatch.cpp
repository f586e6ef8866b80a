// DuelWindow: the match's timers, painting, sounds and input.
#include "duel/DuelWindow.h"

#include "duel/Cues.h"

#include <QAction>
#include <QApplication>
#include <QLabel>

using namespace duel;

void DuelWindow::connectTimers()
{
    playerOneGravityTimer.setObjectName(QStringLiteral("Timer1"));
    queueFillTimer.setObjectName(QStringLiteral("Timer2"));
    playerTwoGravityTimer.setObjectName(QStringLiteral("Timer3"));
    tallyColorTimer.setObjectName(QStringLiteral("Timer4"));
    outcomeTimer.setObjectName(QStringLiteral("Timer5"));
    inputTimer.setObjectName(QStringLiteral("DXTimer1"));
    playerOneGravityTimer.onTimer = [this] { playerOneGravityTick(); };
    queueFillTimer.onTimer = [this] { queueFillTick(); };
    playerTwoGravityTimer.onTimer = [this] { playerTwoGravityTick(); };
    tallyColorTimer.onTimer = [this] { tallyColorTick(); };
    outcomeTimer.onTimer = [this] { outcomeTick(); };
    inputTimer.onTimer = [this] { inputTick(); };
}

void DuelWindow::playerOneGravityTick()
{
    match_.gravityTick(0);
}
void DuelWindow::playerTwoGravityTick()
{
    match_.gravityTick(1);
}
void DuelWindow::queueFillTick()
{
    match_.fillQueueTick();
}
void DuelWindow::outcomeTick()
{
    match_.outcomeTick();
}
void DuelWindow::inputTick()
{
    match_.inputTick();
}

void DuelWindow::tallyColorTick()
{
    QLabel* tallies[] = {sideControls[0].wonLabel, sideControls[0].lostLabel, sideControls[1].wonLabel,
        sideControls[1].lostLabel};
    QPalette pal = tallies[0]->palette();
    pal.setColor(QPalette::WindowText, platform::toQColor(randomTallyColor(random_)));
    for (QLabel* label : tallies)
        label->setPalette(pal);
    // The previews have no paint handler: while paused they are refreshed here.
    if (match_.paused()) {
        repaintPreview(0);
        repaintPreview(1);
    }
}

void DuelWindow::updateInputTimer()
{
    inputTimer.setEnabled(inputTimerWanted_ && applicationActive_);
}

void DuelWindow::setTimerEnabled(MatchTimer timer, bool enabled)
{
    switch (timer) {
    case MatchTimer::PlayerOneGravity:
        return playerOneGravityTimer.setEnabled(enabled);
    case MatchTimer::PlayerTwoGravity:
        return playerTwoGravityTimer.setEnabled(enabled);
    case MatchTimer::QueueFill:
        return queueFillTimer.setEnabled(enabled);
    case MatchTimer::TallyColors:
        return tallyColorTimer.setEnabled(enabled);
    case MatchTimer::Outcome:
        return outcomeTimer.setEnabled(enabled);
    case MatchTimer::Input:
        inputTimerWanted_ = enabled;
        return updateInputTimer();
    }
}

void DuelWindow::playCue(DuelCue cue)
{
    if (soundAction->isChecked() && cueSink)
        cueSink(cueResource(cue));
}

PieceDrawer& DuelWindow::boardDrawer(int side)
{
    return *sideControls[std::size_t(side)].board;
}

void DuelWindow::paintBoard(int side)
{
    const DuelSide& s = match_.side(side);
    sideControls[std::size_t(side)].board->draw([&](DuelSurface& surface) {
        duel::paintBoard(surface, s.board);
        if (s.pieceInPlay)
            paintPieceAt(surface, s.board, s.piece, s.pieceCol, s.pieceRow);
    });
}

void DuelWindow::repaintBoard(int side)
{
    paintBoard(side);
}

void DuelWindow::repaintPreview(int side)
{
    const DuelPiece& next = match_.side(side).nextPiece;
    sideControls[std::size_t(side)].preview->draw([&](DuelSurface& surface) { paintPreview(surface, next); });
}

void DuelWindow::processPendingEvents()
{
    QCoreApplication::processEvents();
}

HeldActions DuelWindow::sampleInputs()
{
    gameInput->sample();
    return actionsHeld(gameInput->keys(), gameInput->joystick());
}

void DuelWindow::showOutcomeWords(bool visible)
{
    const std::array<QLabel*, 4> labels = {sideControls[0].outcomeLabels[0], sideControls[0].outcomeLabels[1],
        sideControls[1].outcomeLabels[0], sideControls[1].outcomeLabels[1]};
    if (visible) {
        const auto& words = match_.outcomeWords();
        for (std::size_t i = 0; i < labels.size(); ++i)
            labels[i]->setText(QString::fromLatin1(words[i].data(), qsizetype(words[i].size())));
    }
    for (QLabel* label : labels)
        label->setVisible(visible);
}

void DuelWindow::showTallies()
{
    for (int side : {0, 1}) {
        const DuelSide& s = match_.side(side);
        const SideControls& controls = sideControls[std::size_t(side)];
        controls.wonLabel->setText(QString::fromStdString(tallyText(true, s.won)));
        controls.lostLabel->setText(QString::fromStdString(tallyText(false, s.lost)));
    }
}
