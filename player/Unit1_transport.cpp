// TForm1: the transport commands, the four polling timers, the position bar, volume and balance.
#include "player/Unit1.h"

#include "player/Panels.h"
#include "player/WaveVolumeSetter.h"

#include "platform/banner/ScrollingBanner.h"
#include "platform/timer/Timer.h"

#include <QApplication>
#include <QLabel>
#include <QScrollBar>

namespace player {

// N3Click and WMCopyData come through here too, so an opened file and one handed in by another
// program start the same way.
void TForm1::LoadAndPlay(const QString& path)
{
    transport_.LoadAndPlay(path);
}
void TForm1::SetBanner(const QString& name)
{
    transport_.SetBanner(name);
}

void TForm1::Button4Click()
{
    transport_.play();
}
void TForm1::Button5Click()
{
    transport_.pauseToggle();
}
// Uses the same toggle as Button5, unlike the menu items N8 and N16, which call stop.
void TForm1::Button6Click()
{
    transport_.pauseToggle();
}
void TForm1::Button7Click()
{
    transport_.next();
}
void TForm1::Button8Click()
{
    transport_.previous();
}
void TForm1::N5Click()
{
    transport_.next();
}
void TForm1::N6Click()
{
    transport_.previous();
}
void TForm1::N7Click()
{
    transport_.play();
}
void TForm1::N8Click()
{
    transport_.stop();
}
void TForm1::N9Click()
{
    transport_.pauseToggle();
}
void TForm1::N14Click()
{
    transport_.play();
}
void TForm1::N15Click()
{
    transport_.pauseToggle();
}
void TForm1::N16Click()
{
    transport_.stop();
}

// After a click exactly one of the two timers is enabled, so autoAdvanceTick and loopPlayTick do
// not compete over the same device.
void TForm1::N33Click()
{
    // The item checks itself when chosen; the timers follow its mark.
    Timer1->setEnabled(!N33->isChecked());
    Timer6->setEnabled(N33->isChecked());
}

void TForm1::Timer1Timer()
{
    transport_.autoAdvanceTick();
}
void TForm1::Timer6Timer()
{
    transport_.loopPlayTick();
}

// An empty result leaves the last shown time in place, and an unchanged text is not set again.
void TForm1::Timer2Timer()
{
    if (const auto text = transport_.playTimeTick(); text && *text != Label1->text())
        Label1->setText(*text);
}

// An empty result leaves the thumb where it is. Only x changes; y is passed back as it stands.
void TForm1::Timer5Timer()
{
    // Every 10 ms: move the thumb only when its pixel changes, so most ticks paint nothing.
    if (const auto left = transport_.thumbTick(bar_); left && *left != qavr->x())
        qavr->move(*left, qavr->y());
}

// Every mouse button seeks alike, and only the horizontal place counts. bar_ also gave the panel
// its width, so x and the computed position use one scale.
void TForm1::Panel4MouseDown(Qt::MouseButton, int x, int)
{
    transport_.seekAt(bar_, x);
}

void TForm1::qavrClick()
{
    QApplication::beep();
}

void TForm1::ScrollBarVolumeChange()
{
    const int volume = ScrollBarVolume->value();
    Label2->setText(volumeLabel(volume));
    SetWaveVolume(volume, volume);
}

// Starts from the volume bar each time, not from the last levels, so repeated moves do not
// compound. Volume 80 with balance 50 gives right 80 and left 40. Label2 is shared with the volume
// handler and shows whichever bar moved last.
void TForm1::ScrollBarBalanceChange()
{
    const int balance = ScrollBarBalance->value();
    Label2->setText(balanceLabel(balance));
    const ChannelLevels levels = balanceLevels(ScrollBarVolume->value(), balance);
    SetWaveVolume(levels.right, levels.left);
}

} // namespace player
