// TForm1: the match's timers, painting, sounds and input.
#include "duel/Unit1.h"

#include "duel/Cues.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QThread>

using namespace duel;

// The handlers use the paint boxes, labels, menu items and Input, so the constructor calls this
// after creating them.
void TForm1::ConnectTimers()
{
    Timer1.onTimer = [this] { Timer1Timer(); };
    Timer2.onTimer = [this] { Timer2Timer(); };
    Timer3.onTimer = [this] { Timer3Timer(); };
    Timer4.onTimer = [this] { Timer4Timer(); };
    Timer5.onTimer = [this] { Timer5Timer(); };
    DXTimer1.onTimer = [this] { DXTimer1Timer(); };
}

void TForm1::Timer1Timer()
{
    match_.GravityTick(0);
}
// Side 1's gravity is on Timer3, not Timer2, which drives FillTick().
void TForm1::Timer3Timer()
{
    match_.GravityTick(1);
}
void TForm1::Timer2Timer()
{
    match_.FillTick();
}
void TForm1::Timer5Timer()
{
    match_.OutcomeTick();
}
void TForm1::DXTimer1Timer()
{
    match_.InputTick();
}

void TForm1::Timer4Timer()
{
    // One colour is drawn per tick and shared by the four tallies. Label1's palette can serve them
    // all because makeLabel() gave them the same one.
    QPalette pal = Label1->palette();
    pal.setColor(QPalette::WindowText, platform::toQColor(DrawTallyColor(random_)));
    for (QLabel* label : {Label1, Label2, Label3, Label4})
        label->setPalette(pal);
    // The previews have no paint handler: while paused they are refreshed here.
    if (MatchPaused()) {
        RepaintPreview(0);
        RepaintPreview(1);
    }
}

// Runs when the match changes its request and when the application state changes, so the timer
// needs both conditions whichever changed last.
void TForm1::UpdateDXTimer1()
{
    DXTimer1.setEnabled(dxTimer1Enabled_ && QGuiApplication::applicationState() == Qt::ApplicationActive);
}

void TForm1::SetTimerEnabled(TDuelTimer timer, bool enabled)
{
    switch (timer) {
    case TDuelTimer::Timer1:
        return Timer1.setEnabled(enabled);
    case TDuelTimer::Timer2:
        return Timer2.setEnabled(enabled);
    case TDuelTimer::Timer3:
        return Timer3.setEnabled(enabled);
    case TDuelTimer::Timer4:
        return Timer4.setEnabled(enabled);
    case TDuelTimer::Timer5:
        return Timer5.setEnabled(enabled);
    case TDuelTimer::DXTimer1:
        // The request is stored even while the application is inactive; it then takes effect on
        // return.
        dxTimer1Enabled_ = enabled;
        return UpdateDXTimer1();
    }
}

void TForm1::PlayCue(TDuelCue cue)
{
    // The sink is tested because calling an empty std::function throws.
    if (MenuSound->isChecked() && CueSink)
        CueSink(CueResource(cue));
}

TPieceDrawer& TForm1::BoardDrawer(int side)
{
    return side == 0 ? *PaintBox1 : *PaintBox2;
}

// The grid is painted first: it covers the whole field and would wipe out a piece drawn before it.
// Without a current piece, the grid alone is shown.
void TForm1::PaintBoard(int side)
{
    const TDuelSide& s = match_.Side(side);
    (side == 0 ? PaintBox1 : PaintBox2)->Draw([&](TDuelSurface& surface) {
        PaintDuelBoard(surface, s.Grid);
        if (s.HasPiece)
            PaintPieceAt(surface, s.Grid, s.CurPiece, s.PieceCol, s.PieceRow);
    });
}

void TForm1::PaintBox1Paint()
{
    PaintBoard(0);
}
void TForm1::PaintBox2Paint()
{
    PaintBoard(1);
}

void TForm1::RepaintBoard(int side)
{
    side == 0 ? PaintBox1Paint() : PaintBox2Paint();
}

// Shows the side's next piece as it is now. Timer4Timer() also calls this while the match is
// paused.
void TForm1::RepaintPreview(int side)
{
    const TDuelPiece& next = match_.Side(side).NextPiece;
    (side == 0 ? PaintBox3 : PaintBox4)->Draw([&](TDuelSurface& surface) { PaintPreview(surface, next); });
}

// Pending events are handled before this returns, including timer ticks and menu choices, so the
// match can be entered again from inside its own call.
void TForm1::ProcessMessages()
{
    QCoreApplication::processEvents();
}

// Blocks the interface thread: nothing is repainted and no input is handled meanwhile. ms must not
// be negative, since the cast would turn it into a huge wait.
void TForm1::Wait(int ms)
{
    QThread::msleep(ulong(ms));
}

THeldActions TForm1::SampleInputs()
{
    // Sampling comes first, so the keys and joystick read next belong to this call.
    Input->sample();
    return HeldActions(Input->keys(), Input->joystick());
}

// The words are copied from the match when shown; hiding leaves the old text in the labels.
void TForm1::ShowOutcomeWords(bool visible)
{
    if (visible) {
        QLabel* labels[] = {Label5, Label6, Label7, Label8};
        // Needs at least four OutcomeWords. The explicit length means that the words need no
        // terminating zero.
        for (std::size_t i = 0; i < 4; ++i)
            labels[i]->setText(
                QString::fromLatin1(match_.OutcomeWords[i].data(), qsizetype(match_.OutcomeWords[i].size())));
    }
    for (QLabel* label : {Label5, Label6, Label7, Label8})
        label->setVisible(visible);
}

void TForm1::ShowTallies()
{
    const TDuelSide& one = match_.Side(0);
    const TDuelSide& two = match_.Side(1);
    Label1->setText(QString::fromStdString(TallyText(true, one.Won)));
    Label2->setText(QString::fromStdString(TallyText(false, one.Lost)));
    Label3->setText(QString::fromStdString(TallyText(true, two.Won)));
    Label4->setText(QString::fromStdString(TallyText(false, two.Lost)));
}
