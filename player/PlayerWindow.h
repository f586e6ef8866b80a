#pragma once
// The player's main window (`TForm1`): its controls and menus at their design places, and the
// window's own events. It holds no playlist or playback logic; the composition (Tunedeck)
// connects its controls to the controllers. Each control keeps its design name as objectName.
#include "player/Transport.h"

#include <QMainWindow>
#include <QStringList>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QScrollBar;

namespace platform {
class ScrollingBanner;
}

namespace player {

class BorderPanel;
class CheckListView;
class ListBox;
class SolidButton;

class PlayerWindow : public QMainWindow {
    Q_OBJECT
public:
    // The shown list views `names`; the position bar gives the bar's and the thumb's widths.
    PlayerWindow(ListBox& names, const PositionBar& bar, QWidget* parent = nullptr);
    ~PlayerWindow() override;

    // Painting what the timers report; each changes the control only when its value changes.
    void showPlayTime(const QString& text);
    void moveThumb(int left);

    // The close steps; one that throws keeps the window open (the error is shown).
    std::function<void()> onClose;
    // Local files dropped from the desktop; an error thrown is shown.
    std::function<void(const QStringList& paths)> onFilesDropped;

    BorderPanel* topPanel = nullptr; // Panel1
    QWidget* bannerFrame = nullptr; // Panel2
    platform::ScrollingBanner* banner = nullptr; // SecretPanel1
    QWidget* readoutPanel = nullptr; // Panel3
    QLabel* playTimeLabel = nullptr; // Label1
    QLabel* levelLabel = nullptr; // Label2: volume or balance
    QScrollBar* volumeBar = nullptr; // ScrollBarVolume
    QScrollBar* balanceBar = nullptr; // ScrollBarBalance
    BorderPanel* positionPanel = nullptr; // Panel4
    SolidButton* positionThumb = nullptr; // qavr
    QPushButton* playButton = nullptr; // Button4
    QPushButton* pauseButton = nullptr; // Button5
    QPushButton* stopButton = nullptr; // Button6: labelled "stop", it pauses like Button5
    QPushButton* nextButton = nullptr; // Button7
    QPushButton* previousButton = nullptr; // Button8
    QPushButton* keyboardAddButton = nullptr; // BitBtn1: under the top panel
    QPushButton* keyboardRemoveButton = nullptr; // Button1: under the list
    CheckListView* playlistView = nullptr; // checkshow

    QMenu* fileMenu = nullptr; // N1
    QAction* addFilesAction = nullptr; // N2
    QAction* openFileAction = nullptr; // N3
    QMenu* controlMenu = nullptr; // N4
    QAction* nextAction = nullptr; // N5
    QAction* previousAction = nullptr; // N6
    QAction* playAction = nullptr; // N7
    QAction* stopAction = nullptr; // N8
    QAction* pauseAction = nullptr; // N9
    QMenu* listPopupMenu = nullptr; // PopupMenu1
    QAction* popupAddAction = nullptr; // N10
    QAction* clearListAction = nullptr; // N11
    QAction* removeEntryAction = nullptr; // N12
    QMenu* popupControlMenu = nullptr; // N13
    QAction* popupPlayAction = nullptr; // N14
    QAction* popupPauseAction = nullptr; // N15
    QAction* popupStopAction = nullptr; // N16
    QMenu* playOrderMenu = nullptr; // N17: its two entries do nothing
    QAction* playOrderNextAction = nullptr; // N18
    QAction* playOrderPreviousAction = nullptr; // N19
    QAction* loopPlayAction = nullptr; // N33

protected:
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildControls(ListBox& names, const PositionBar& bar);
    void buildMenus();
};

} // namespace player
