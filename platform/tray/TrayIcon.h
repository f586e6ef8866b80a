#pragma once
// The program's icon in the notification area: shown from start to exit, no tooltip, its menu on
// a right-click, a click or double-click asks for the window. Hiding a window to the tray never
// strands the user: where no tray host runs (a bare X server), the window is minimised instead.
#include <QObject>
#include <QPointer>
#include <functional>

class QIcon;
class QMenu;
class QSystemTrayIcon;
class QWidget;

namespace platform::tray {

enum class HideOutcome { HiddenToTray, Minimised };

class TrayIcon : public QObject {
    Q_OBJECT
public:
    TrayIcon(const QIcon& icon, QMenu* menu, QObject* parent = nullptr);
    ~TrayIcon() override;

    // Whether a tray host is there now; asked at each hide, since a host may come and go.
    bool isAvailable() const;
    void setAvailability(std::function<bool()> available) { available_ = std::move(available); }

    void show();
    QSystemTrayIcon* systemTrayIcon() const { return icon_; }

    // Hides `window` to the tray with `hide` (window->hide() when empty), or minimises it when
    // there is no tray to come back from.
    HideOutcome hideWindow(QWidget* window, const std::function<void()>& hide = {});

    // From now on, a minimised `window` goes to the tray (when there is one).
    void setMinimiseToTray(QWidget* window);

signals:
    void showRequested(); // a click or a double-click on the icon
    void hiddenToTray(); // a minimised window went to the tray

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSystemTrayIcon* icon_;
    std::function<bool()> available_;
    QPointer<QWidget> minimiseWatched_;
};

} // namespace platform::tray
