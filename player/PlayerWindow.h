#pragma once
// The player's main window (`TForm1`): its controls and menus at their design places, and the
// window's own events. It holds no playlist or playback logic; the composition (Tunedeck)
// connects its controls to the controllers. Each control keeps its design name as objectName.
#include "player/Transport.h"
#include "player/shell/PlayerMenus.h"

#include <QMainWindow>
#include <QStringList>
#include <functional>

class QLabel;
class QPushButton;
class QScrollBar;

namespace platform {
class ScrollingBanner;
}

namespace player {

class AdBanner;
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
    // Button9 "隐藏": folds the window to the top of its panel, or opens it again, by its outer
    // height (frame and menu bar included).
    void toggleCollapsed();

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
    QPushButton* collapseButton = nullptr; // Button9 "隐藏"
    QPushButton* hideButton = nullptr; // Button11 "最小化"
    QPushButton* keyboardAddButton = nullptr; // BitBtn1: under the top panel
    QPushButton* keyboardRemoveButton = nullptr; // Button1: under the list
    CheckListView* playlistView = nullptr; // checkshow

    PlayerMenus menus; // the main menu, PopupMenu1 and PopupMenu2
    AdBanner* adBanner = nullptr; // the advertising-banner control, at the bottom
    QWidget* agentPlaceholder = nullptr; // Agent1: placed, never used

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildControls(ListBox& names, const PositionBar& bar);
    void describeControls();
    // Where the thumb stands, in percent of its way: the position bar's value for a screen reader.
    int thumbPercent() const;

    int thumbTravel_ = 0;
};

} // namespace player
