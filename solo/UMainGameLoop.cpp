// The play: start, gravity, keys, landing, level-up, game over, pause, continue and replay.
#include "solo/UMain.h"

#include "platform/core/Folders.h"
#include "platform/core/MessageBox.h"
#include "platform/menus/MenuCommands.h"
#include "solo/GameTexts.h"
#include "solo/PaintBox.h"
#include "solo/UBoxDraw.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>

namespace solo {

namespace {

constexpr std::int32_t LandingPoints = 15;
// The level rises only above this value: from landing points alone, 666 pieces give 9990 and the
// 667th gives 10005.
constexpr std::int32_t LevelUpThreshold = 10000;

// PixelRect excludes right and bottom, so plain differences are the size: PlayfieldFrame becomes
// 212 x 407 at (14, 9).
QRect toQRect(const PixelRect& r)
{
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

} // namespace

// A paused game does not count as running, since pausing disables the item.
bool TfrmGame::gameRunning() const
{
    return MenuPause->isEnabled();
}

void TfrmGame::MenuStartClick()
{
    StartGame(false);
}

void TfrmGame::StartGame(bool fromReplay)
{
    MemoShow->hide();
    // Must precede the drawing and the copy from Shapes below.
    InitShapesAndBoard();
    DrawBoard(PaintBox->canvas());
    PaintBox->showDrawn(toQRect(PlayfieldFrame));
    // A replay keeps the message MenuReplayClick has just set.
    if (!fromReplay)
        SetMessage(QString::fromUtf8(texts::GameStarted));

    // Drawn and actual position start equal, so the first move erases at the entry cell. The piece
    // itself is not drawn here; the first move does that.
    PieceX = DrawnX = EntryX;
    PieceY = DrawnY = EntryY;
    Score = 0;
    LevelScore = 0;
    NoExitConfirm = false;

    random_->Randomize();
    PieceColor = RandomColor(*random_);
    CurShape = RandomShape(*random_);
    CopyPiece(Piece, Shapes[CurShape]);
    SetPieceColor(Piece, PieceColor);
    NextShape = RandomShape(*random_);
    DrawNextShape(PaintBox->canvas());
    PaintBox->showDrawn(toQRect(PreviewBox));

    MainTimer.setEnabled(true);
    StopTimer.setEnabled(false);
    MenuStart->setEnabled(false);
    MenuContinue->setEnabled(false);
    MenuPause->setEnabled(true);
    MenuReplay->setEnabled(true);
}

// Takes the old position from DrawnX and DrawnY, so callers must change those only after the call.
void TfrmGame::MoveFallingPiece(int x, int y)
{
    // Only the squares the piece leaves and enters are shown again (a drop's two areas can be
    // the whole field apart).
    const PixelRect from = PieceArea(DrawnX, DrawnY);
    const PixelRect to = PieceArea(x, y);
    MovePiece(PaintBox->canvas(), x, y, Piece);
    PaintBox->showDrawn(toQRect(from));
    PaintBox->showDrawn(toQRect(to));
}

void TfrmGame::MainTimerTimer()
{
    // Set on each tick, so a level-up changes the speed without restarting the timer.
    MainTimer.setInterval(GravityInterval(Level));
    ShowScore();
    if (CanPlace(PieceX, PieceY + 1, Piece)) {
        MoveFallingPiece(PieceX, PieceY + 1);
        DrawnY = PieceY + 1;
        PieceY = DrawnY;
    } else {
        // A blocked piece does not land at once: StopTimer, created with a 50 ms interval, leaves
        // a moment in which a key can still slide or turn it.
        StopTimer.setEnabled(true);
    }
    LabelLevel->setLevel(Level);
    LabelLevel->setTextColor(platform::toQColor(RandomColor(*random_)));
}

void TfrmGame::FormKeyDown(int key)
{
    // The gravity timer is the gate for keys: it is off while paused, after game over and during a
    // landing.
    if (!MainTimer.enabled())
        return;
    // Any key calls off a pending landing, even one bound to nothing; the next blocked tick starts
    // the wait again.
    StopTimer.setEnabled(false);
    key &= 0xFFFF;
    if (key == LeftKey) {
        if (CanPlace(PieceX - 1, PieceY, Piece)) {
            MoveFallingPiece(PieceX - 1, PieceY);
            DrawnX = PieceX - 1;
            PieceX = DrawnX;
        }
    } else if (key == RightKey) {
        if (CanPlace(PieceX + 1, PieceY, Piece)) {
            MoveFallingPiece(PieceX + 1, PieceY);
            DrawnX = PieceX + 1;
            PieceX = DrawnX;
        }
    } else if (key == ChangeKey) {
        RotatePiece(PaintBox->canvas(), Piece, PieceX, PieceY);
        // A turn leaves the position alone, so DrawnX and DrawnY need no update.
        PaintBox->showDrawn(toQRect(PieceArea(DrawnX, DrawnY)) | toQRect(PieceArea(PieceX, PieceY)));
    } else if (key == DownKey) {
        if (CanPlace(PieceX, PieceY + 1, Piece)) {
            MoveFallingPiece(PieceX, PieceY + 1);
            DrawnY = PieceY + 1;
            PieceY = DrawnY;
        } else {
            // Pressing down on a resting piece lands it without the wait.
            LandNow();
        }
    } else if (key == DirectDownKey) {
        // PieceY runs down to the last free row while DrawnY stays behind: dropped from row 3 to
        // row 12, the piece is erased at 3 and drawn at 12.
        while (CanPlace(PieceX, PieceY + 1, Piece))
            ++PieceY;
        MoveFallingPiece(PieceX, PieceY);
        LandNow();
    }
}

void TfrmGame::LandNow()
{
    StopTimerTimer();
}

// Lands the piece, whether the wait ran out or a key forced it: puts it on the board, ends the
// game or clears rows, brings in the next piece, then scores. Gravity is off throughout and
// resumes only if the game goes on.
void TfrmGame::StopTimerTimer()
{
    random_->Randomize();
    MainTimer.setEnabled(false);
    PlacePiece(PieceX, PieceY, Piece);
    ShowScore();
    PlaySoundFile(ProgramDir + platform::nativeRelativePath(QStringLiteral("Sound\\Stop.wav")));
    // A piece resting this high ends the game before rows are cleared or landing points added.
    if (PieceY == 1 || PieceY == 2) {
        GameOver();
        return;
    }

    FindFullRows(FullRows);
    if (FullRows[0] != 0 || FullRows[1] != 0 || FullRows[2] != 0 || FullRows[3] != 0)
        PlaySoundFile(ProgramDir + platform::nativeRelativePath(QStringLiteral("Sound\\Delaline.wav")));
    ClearFullRows(PaintBox->canvas(), FullRows);
    if (FullRows[0] != 0)
        PaintBox->showDrawn(toQRect(PlayfieldFrame));
    // Zero marks an unused slot, so the list is emptied for the next landing.
    for (int& slot : FullRows)
        slot = 0;

    TakeNextPiece();

    Score += LandingPoints;
    LevelScore += LandingPoints;
    if (LevelScore > LevelUpThreshold) {
        // The message gets the level just completed: going from 1 to 2 it is passed 1.
        SetMessage(QString::fromUtf8(texts::LevelUpMessage(Level)));
        ++Level;
        LevelScore = 0;
        PlaySoundFile(ProgramDir + platform::nativeRelativePath(QStringLiteral("Sound\\LevelOut.Wav")));
    }
    // Left running, it would fire again and land the new piece at the entry.
    StopTimer.setEnabled(false);
    MainTimer.setEnabled(true);
    ShowScore();
}

void TfrmGame::TakeNextPiece()
{
    PieceColor = RandomColor(*random_);
    // Taken before NextShape is drawn anew, so the piece that enters is the one the preview
    // showed.
    CurShape = NextShape;
    CopyPiece(Piece, Shapes[CurShape]);
    SetPieceColor(Piece, PieceColor);
    NextShape = RandomShape(*random_);
    DrawNextShape(PaintBox->canvas());
    PaintBox->showDrawn(toQRect(PreviewBox));
    // The landed piece now belongs to the board, so resetting the drawn position keeps the next
    // move from erasing it.
    PieceX = DrawnX = EntryX;
    PieceY = DrawnY = EntryY;
}

void TfrmGame::GameOver()
{
    // Both timers stop before the message box, whose event loop would otherwise let them fire.
    StopTimer.setEnabled(false);
    MainTimer.setEnabled(false);
    MenuStart->setEnabled(true);
    MenuPause->setEnabled(false);
    MenuReplay->setEnabled(false);
    // Set before the dialog, which repeats the label's text, and before Level goes back to 1.
    SetMessage(QString::fromUtf8(texts::GameOverText(Level)));
    PlaySoundFile(ProgramDir + platform::nativeRelativePath(QStringLiteral("Sound\\Lough.wav")));
    platform::messageBox(this, QString::fromUtf8(texts::GameOverCaption),
        QString::fromUtf8(texts::GameOverPrefix) + LabelMess->text(), platform::MsgIcon::Information,
        platform::MsgButtons::Ok);
    Level = 1;
    EnterHighScore(Score);
}

// Also invoked when closing or replaying, so it may arrive with no game running and must then do
// nothing.
void TfrmGame::MenuPauseClick()
{
    if (!gameRunning())
        return;
    MemoShow->show();
    MainTimer.setEnabled(false);
    // A pending landing is not lost: after continuing, the next blocked tick starts the wait
    // again.
    StopTimer.setEnabled(false);
    MenuPause->setEnabled(false);
    MenuContinue->setEnabled(true);
    SetMessage(QString::fromUtf8(texts::Paused));
}

void TfrmGame::MenuContinueClick()
{
    // Requested directly too (restoring from the tray), so the menu item's state is not enough.
    if (!MenuContinue->isEnabled())
        return;
    MemoShow->hide();
    MainTimer.setEnabled(true);
    MenuPause->setEnabled(true);
    MenuContinue->setEnabled(false);
    SetMessage(QString::fromUtf8(texts::Continued));
}

void TfrmGame::MenuReplayClick()
{
    // Pausing first keeps the piece still behind the question. After a No the game stays paused
    // until the player continues it.
    platform::invokeCommand(MenuPause);
    if (platform::messageBox(this, QString::fromUtf8(texts::ReplayCaption),
            QString::fromUtf8(texts::ReplayQuestion), platform::MsgIcon::Question,
            platform::MsgButtons::YesNo)
        != platform::MsgResult::Yes)
        return;
    StopTimer.setEnabled(false);
    MainTimer.setEnabled(false);
    SetMessage(QString::fromUtf8(texts::ReplayText(Level)));
    // The score is handed over before StartGame sets it to zero.
    EnterHighScore(Score);
    StartGame(true);
}

void TfrmGame::EnterHighScore(std::int32_t)
{
    // The high-score table is not part of this program yet.
}

} // namespace solo
