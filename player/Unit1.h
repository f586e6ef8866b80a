#pragma once
// TForm1, the player's main window: the playlist views, the transport controls and the timers
// that poll the media device. Logic lives in Playlist and Transport; handlers call them and paint.
#include "player/CopyDataServer.h"
#include "player/MediaControl.h"
#include "player/OpenDialog.h"
#include "player/Playlist.h"
#include "player/Transport.h"

#include <QMainWindow>
#include <QStringList>
#include <memory>

class QLabel;
class QMenu;
class QAction;
class QPushButton;
class QScrollBar;

namespace platform {
class ScrollingBanner;
class Timer;
} // namespace platform

namespace player {

class BorderPanel;
class CheckListView;
class SolidButton;

// What the window takes from its surroundings; tests point these elsewhere.
struct FormOptions {
    QString programFolder; // with a trailing separator; the list files live here
    QString executable; // registered as the opener of the media files
    QStringList arguments; // the command line, program name first
    QString copyDataName; // the socket that stands in for the "Main Form Handle"
    MediaControl* media = nullptr; // the device to drive; the real one when null
    bool registerDesktopOpener = true;

    static FormOptions fromApplication();
};

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(const FormOptions& options, QWidget* parent = nullptr);
    ~TForm1() override;

    // Creation and close steps.
    void FormCreate();
    void FormClose();
    void registerfiletype(const QString& extension, const QString& progId, const QString& description,
        const QString& iconPath, const QString& commandPath);

    // Playlist commands.
    void N2Click(); // "载入文件(&O)"
    void N3Click(); // "打开文件"
    void N10Click(); // "添加"
    void N11Click(); // "清空列表"
    void N12Click(); // "删除"
    void BitBtn1Click();
    void Button1Click();
    void WMDropFiles(const QStringList& paths);
    void WMCopyData(const QByteArray& text);
    void checkshowClick(int row);
    void checkshowDblClick();

    // Playback.
    void LoadAndPlay(const QString& path);
    void SetBanner(const QString& name);
    void Button4Click(); // play
    void Button5Click(); // pause
    void Button6Click(); // "stop": pauses too
    void Button7Click(); // next
    void Button8Click(); // previous
    void N5Click(); // next
    void N6Click(); // previous
    void N7Click(); // play
    void N8Click(); // stop
    void N9Click(); // pause
    void N14Click(); // play
    void N15Click(); // pause
    void N16Click(); // stop
    void N33Click(); // loop play on/off
    void Timer1Timer();
    void Timer2Timer();
    void Timer5Timer();
    void Timer6Timer();
    void Panel4MouseDown(Qt::MouseButton button, int x, int y);
    void qavrClick();
    void ScrollBarVolumeChange();
    void ScrollBarBalanceChange();

    // Controls and components, by their design names.
    BorderPanel* Panel1 = nullptr;
    QWidget* Panel2 = nullptr;
    platform::ScrollingBanner* SecretPanel1 = nullptr;
    QWidget* Panel3 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QScrollBar* ScrollBarVolume = nullptr;
    QScrollBar* ScrollBarBalance = nullptr;
    BorderPanel* Panel4 = nullptr;
    SolidButton* qavr = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* Button5 = nullptr;
    QPushButton* Button6 = nullptr;
    QPushButton* Button7 = nullptr;
    QPushButton* Button8 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* Button1 = nullptr;
    CheckListView* checkshow = nullptr;

    QMenu* N1 = nullptr;
    QAction* N2 = nullptr;
    QAction* N3 = nullptr;
    QMenu* N4 = nullptr;
    QAction* N5 = nullptr;
    QAction* N6 = nullptr;
    QAction* N7 = nullptr;
    QAction* N8 = nullptr;
    QAction* N9 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* N10 = nullptr;
    QAction* N11 = nullptr;
    QAction* N12 = nullptr;
    QMenu* N13 = nullptr;
    QAction* N14 = nullptr;
    QAction* N15 = nullptr;
    QAction* N16 = nullptr;
    QMenu* N17 = nullptr;
    QAction* N18 = nullptr;
    QAction* N19 = nullptr;
    QAction* N33 = nullptr;

    platform::Timer* Timer1 = nullptr;
    platform::Timer* Timer2 = nullptr;
    platform::Timer* Timer5 = nullptr;
    platform::Timer* Timer6 = nullptr;

    OpenDialog qavringet;

    Playlist& playlist() { return playlist_; }
    MediaControl& qavrinplay() { return *media_; }
    const CopyDataServer& copyDataServer() const { return copyData_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    void connectHandlers();
    void addFiles();
    void removeSelected();

    FormOptions options_;
    std::unique_ptr<MediaDeviceControl> ownMedia_;
    MediaControl* media_;
    Playlist playlist_;
    Transport transport_;
    CopyDataServer copyData_;
    PositionBar bar_;
    // Only lists read from the files may be written back over them.
    bool listsLoaded_ = false;
};

} // namespace player
