// The clock window and hiding to the tray.
#include "solo/SoloWindow.h"

#include "platform/core/Application.h"
#include "solo/music/MusicClockTray.h"
#include "solo/tray/TrayPicture.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>

namespace solo {

namespace {

// Shows the watched object's events to a function; they go on to the object as before.
class EventWatch : public QObject {
public:
    EventWatch(QObject* watched, std::function<void(QEvent*)> seen)
        : seen_(std::move(seen))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        seen_(event);
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(QEvent*)> seen_;
};

} // namespace

SoloWindow::MusicClockTray::MusicClockTray(SoloWindow& window)
    : device(&window, QStringLiteral("Audio"),
        [this] { platform::reportErrors([this] { music.playbackEnded(); }); })
    , tray(new SysTray(&window))
{
}

void SoloWindow::MusicClockTrayDeleter::operator()(MusicClockTray* parts) const
{
    delete parts;
}

std::unique_ptr<SoloWindow::MusicClockTray, SoloWindow::MusicClockTrayDeleter>
SoloWindow::makeMusicClockTray()
{
    std::unique_ptr<MusicClockTray, MusicClockTrayDeleter> parts(new MusicClockTray(*this));
    // The clock is made hidden with the window; its keys play the game.
    parts->clock->setAttribute(Qt::WA_ShowWithoutActivating);
    parts->clock->onKey = [this](int key) { handleGameKey(key); };

    SysTray& tray = *parts->tray;
    tray.setObjectName(QStringLiteral("SysTray"));
    tray.setIcon(analyserTrayIcon());
    tray.setHint(QStringLiteral("系统分析器"));
    tray.popupMode = PopupOnRightClick;
    tray.popupAlign = TrayPopupAlign::Right;

    parts->restoreWatch = std::make_unique<EventWatch>(this, [this](QEvent* event) {
        if (event->type() != QEvent::WindowStateChange || hiding_.hidden() != WindowHiding::Hidden::Minimised
            || isMinimized())
            return;
        hiding_.cameBack();
        // Not inside the state change: the window manager is still busy with it.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (hiding_.clockWanted())
                    musicClockTray_->clock->show();
                comeBackFromHiding();
            },
            Qt::QueuedConnection);
    });
    return parts;
}

void SoloWindow::toggleClock()
{
    hiding_.toggleClock();
    // Chosen from the menu, the checkable item has turned its mark over already.
    showClockAction_->setChecked(hiding_.clockWanted());
    musicClockTray_->clock->setVisible(hiding_.clockWanted());
    activateWindow();
    setFocus();
}

void SoloWindow::hideToTray()
{
    if (hiding_.clockWanted())
        musicClockTray_->clock->hide();
    pauseGame();
    const SoloMusic& music = musicClockTray_->music;
    if (music.commands().pause && music.controller().state() == MusicState::Playing)
        pauseMusic();
    SysTray& tray = *musicClockTray_->tray;
    if (hiding_.hide(tray.isAvailable()) == WindowHiding::Hidden::Minimised) {
        // No tray to come back from: minimised, still on the task bar; the window coming back
        // brings the clock, the music and the game back as the tray's restore does.
        showMinimized();
        return;
    }
    tray.setActive(true);
    hide();
    closeQuestion_.hiddenToTray();
}

void SoloWindow::restoreFromTray()
{
    hiding_.cameBack();
    if (hiding_.clockWanted())
        musicClockTray_->clock->show();
    show();
    raise();
    activateWindow();
    musicClockTray_->tray->setActive(false);
    comeBackFromHiding();
    closeQuestion_.backFromTray();
}

void SoloWindow::comeBackFromHiding()
{
    // The music plays again only where its Play command could.
    if (musicClockTray_->music.commands().play)
        playMusic();
    continueGame();
}

void SoloWindow::quitFromTray()
{
    // Qt ends the program when its last shown window closes; a hidden one closing ends nothing.
    const bool hidden = isHidden();
    if (!close())
        return;
    musicClockTray_->tray->setActive(false);
    if (hidden)
        QCoreApplication::quit();
}

} // namespace solo
