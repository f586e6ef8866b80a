#pragma once
// A notification-area icon as a small component: Active, Icon, Hint (cut to 63 characters), a
// pop-up menu opened on the clicks chosen in PopupMode and aligned to the cursor by PopupAlign,
// and two events, a button going down on the icon and a double-click.
#include "solo/tray/TrayClicks.h"

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QMenu;
class QSystemTrayIcon;
class QWidget;

namespace solo {

class SysTray : public QObject {
    Q_OBJECT
public:
    static constexpr int HintLength = 63;

    // The owner is the window the events concern; the component is its child.
    explicit SysTray(QWidget* owner);
    ~SysTray() override;

    bool active() const { return active_; }
    void setActive(bool on);
    const QIcon& icon() const { return icon_; }
    void setIcon(const QIcon& icon);
    const QString& hint() const { return hint_; }
    void setHint(const QString& hint);
    QMenu* popupMenu() const;
    void setPopupMenu(QMenu* menu);

    unsigned popupMode = PopupOnRightClick;
    TrayPopupAlign popupAlign = TrayPopupAlign::Right;
    // The two events, with the button and the cursor in screen coordinates; none by default.
    std::function<void(TrayButton, QPoint)> onIconMouseDown;
    std::function<void(TrayButton, QPoint)> onIconDoubleClick;

    // Whether a tray host is there to show the icon; asked each time, since one may come and go.
    bool isAvailable() const { return available_(); }
    void setAvailability(std::function<bool()> available) { available_ = std::move(available); }

    // A click on the icon with the cursor there: opens the menu and tells the owner, as set.
    void iconClicked(TrayClick click, QPoint cursor);

    QSystemTrayIcon* systemTrayIcon() const { return trayIcon_; }

private:
    void bringOwnerForward();

    QWidget* owner_;
    QSystemTrayIcon* trayIcon_;
    bool active_ = false;
    QIcon icon_;
    QString hint_;
    QPointer<QMenu> popupMenu_;
    std::function<bool()> available_;
};

} // namespace solo
