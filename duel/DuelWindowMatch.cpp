// DuelWindow: the match's timers, painting, sounds and input.
#include "duel/DuelWindow.h"

#include "duel/ActionsHeld.h"
#include "duel/Cues.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <string_view>

using namespace duel;

namespace {

QString playerName(int side)
{
    return side == 0 ? QStringLiteral("玩家一") : QStringLiteral("玩家二");
}

// The outcome words are shown in English; a screen reader reads them in Chinese.
QString outcomeWordName(std::string_view word)
{
    // Words are compared by content. One that is not in the table, an empty one included, is
    // returned as it stands.
    const struct {
        const char* shown;
        const char* read;
    } words[] = {{"YOU", "你"}, {"WIN", "赢"}, {"LOSE", "输"}, {"DRAW", "平"}, {"GAME", "局"}};
    for (const auto& w : words)
        if (word == w.shown)
            return QString::fromUtf8(w.read);
    // The length is passed along because a string_view need not end in a null character.
    return QString::fromLatin1(word.data(), qsizetype(word.size()));
}

} // namespace

// Only names the timers and ties them to their ticks. Which of them run is decided in
// followTimers(), from the state of the match.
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
    gravityTick(0);
}
void DuelWindow::playerTwoGravityTick()
{
    gravityTick(1);
}
void DuelWindow::queueFillTick()
{
    follow(match_.fillQueueTick());
}
void DuelWindow::outcomeTick()
{
    follow(match_.outcomeTick());
}
void DuelWindow::inputTick()
{
    follow(match_.inputTick(sampler_));
}

// A landing takes two calls of the match with the event loop run in between. During that gap the
// other side's gravityTick() may run nested inside this one, so nothing read from the match before
// it can be relied on after it.
void DuelWindow::gravityTick(int side)
{
    // Kept by value, so the pending landing survives the nested events. It carries the number of
    // its start: if a new match begins meanwhile, finishLanding() does nothing.
    const GravityStep step = match_.gravityTick(side, sampler_);
    // Shown before the events run, so the landed piece is painted and its cue played ahead of the
    // second half.
    follow(step.update);
    if (!step.landing)
        return;
    // The landing processes what is pending before it goes on: the other side's ticks, input and
    // repaints run in here, and so both sides can go out at once.
    QCoreApplication::processEvents();
    follow(match_.finishLanding(*step.landing));
}

void DuelWindow::tallyColorTick()
{
    QLabel* tallies[] = {sideControls[0].wonLabel, sideControls[0].lostLabel, sideControls[1].wonLabel,
        sideControls[1].lostLabel};
    // One palette serves the four labels, so they change to the same colour together. Starting
    // from an existing one keeps the black background.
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
    // Two conditions meet here: the match's wish is stored apart from the application's state, so
    // ticks can stop while the program is inactive and resume without asking the match again.
    inputTimer.setEnabled(inputTimerWanted_ && applicationActive_);
}

// The result of a match call has to pass through here, as the match cannot reach timers or
// widgets. Pictures and cues come from the update itself, while timers, commands, words and
// tallies are read from the match as it is now.
void DuelWindow::follow(const MatchUpdate& update)
{
    followTimers();
    for (const MatchPicture& picture : update.pictures)
        showPicture(picture);
    for (DuelCue cue : update.cues)
        playCue(cue);
    if (update.commandsChanged)
        followCommands();
    if (update.outcomeWordsChanged)
        showOutcomeWords();
    if (update.talliesChanged)
        showTallies();
}

void DuelWindow::followTimers()
{
    // In this order, as a start enables them: equal intervals then fire in the same order.
    outcomeTimer.setEnabled(match_.timerWanted(MatchTimer::Outcome));
    queueFillTimer.setEnabled(match_.timerWanted(MatchTimer::QueueFill));
    playerOneGravityTimer.setEnabled(match_.timerWanted(MatchTimer::PlayerOneGravity));
    playerTwoGravityTimer.setEnabled(match_.timerWanted(MatchTimer::PlayerTwoGravity));
    tallyColorTimer.setEnabled(match_.timerWanted(MatchTimer::TallyColors));
    // Stored, not applied directly, because updateInputTimer() also weighs whether the application
    // is active.
    inputTimerWanted_ = match_.timerWanted(MatchTimer::Input);
    updateInputTimer();
}

// A board picture replaces everything in the box. A step repaints only around the piece, so it is
// right only if the box already holds the earlier pictures, which is why follow() shows them in
// order.
void DuelWindow::showPicture(const MatchPicture& picture)
{
    if (const auto* board = std::get_if<BoardPicture>(&picture)) {
        sideControls[std::size_t(board->side)].board->draw(
            [&](DuelSurface& surface) { paintBoardWithPiece(surface, board->board, board->piece); });
    } else if (const auto* step = std::get_if<PieceStepPicture>(&picture)) {
        sideControls[std::size_t(step->side)].board->draw([&](DuelSurface& surface) {
            paintPieceAt(surface, step->board, step->piece.piece, step->piece.col, step->piece.row);
        });
    } else if (const auto* preview = std::get_if<PreviewPicture>(&picture)) {
        sideControls[std::size_t(preview->side)].preview->draw(
            [&](DuelSurface& surface) { paintPreview(surface, preview->piece); });
    }
}

void DuelWindow::playCue(DuelCue cue)
{
    // An empty std::function throws when called, so the sink is tested as well as the switch.
    if (soundAction->isChecked() && cueSink)
        cueSink(cueResource(cue));
}

// Paints from the match's present state, unlike showPicture(), which paints the copy taken when
// the picture was asked for.
void DuelWindow::paintBoard(int side)
{
    const DuelSide& s = match_.side(side);
    sideControls[std::size_t(side)].board->draw(
        [&](DuelSurface& surface) { paintBoardWithPiece(surface, s.board, s.shownPiece()); });
}

void DuelWindow::repaintPreview(int side)
{
    const DuelPiece& next = match_.side(side).nextPiece;
    sideControls[std::size_t(side)].preview->draw([&](DuelSurface& surface) { paintPreview(surface, next); });
}

HeldActions DuelWindow::sampleInputs()
{
    // Sampling comes first, so that the keys and joystick read next are fresh. The match calls
    // this through sampler_, from gravity ticks as well as input ticks.
    gameInput->sample();
    return actionsHeld(gameInput->keys(), gameInput->joystick());
}

void DuelWindow::showOutcomeWords()
{
    // Same order as outcomeWords(): two labels of player one, then two of player two. The loop
    // below relies on it.
    const std::array<QLabel*, 4> labels = {sideControls[0].outcomeLabels[0], sideControls[0].outcomeLabels[1],
        sideControls[1].outcomeLabels[0], sideControls[1].outcomeLabels[1]};
    const bool visible = match_.outcomeShown();
    if (visible) {
        const auto& words = match_.outcomeWords();
        for (std::size_t i = 0; i < labels.size(); ++i) {
            labels[i]->setText(QString::fromLatin1(words[i].data(), qsizetype(words[i].size())));
            // Labels 0 and 1 give side 0, labels 2 and 3 give side 1.
            const int side = int(i / 2);
            const QString player = playerName(side) + QStringLiteral("：");
            labels[i]->setAccessibleName(player + outcomeWordName(words[i]));
            // The name reads the label's own word, the description the side's whole phrase: for
            // YOU and WIN the first label is named 玩家一：你 and described as 玩家一：你赢.
            labels[i]->setAccessibleDescription(player + outcomeWordName(words[std::size_t(2 * side)])
                + outcomeWordName(words[std::size_t(2 * side + 1)]));
        }
    }
    // When hidden, the labels keep their last texts, which are set anew before they are shown
    // again.
    for (QLabel* label : labels)
        label->setVisible(visible);
}

// Rewrites both sides' tallies whichever one changed. The visible text and the spoken name come
// from the same count, so they must be set together.
void DuelWindow::showTallies()
{
    for (int side : {0, 1}) {
        const DuelSide& s = match_.side(side);
        const SideControls& controls = sideControls[std::size_t(side)];
        controls.wonLabel->setText(QString::fromStdString(tallyText(true, s.won)));
        controls.lostLabel->setText(QString::fromStdString(tallyText(false, s.lost)));
        // Shown in English, read in Chinese.
        controls.wonLabel->setAccessibleName(QStringLiteral("%1赢了 %2 局").arg(playerName(side)).arg(s.won));
        controls.lostLabel->setAccessibleName(
            QStringLiteral("%1输了 %2 局").arg(playerName(side)).arg(s.lost));
    }
}
