// PlayerWindow: the controls and menus at their design places, under their design names.
#include "player/CheckListView.h"
#include "player/Fonts.h"
#include "player/Panels.h"
#include "player/PlayerWindow.h"
#include "player/shell/AdBanner.h"
#include "player/shell/ProgramIcon.h"

#include "platform/banner/ScrollingBanner.h"
#include "platform/core/AccessibleControl.h"
#include "platform/gdi/Color.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

namespace player {

namespace {

template<typename T> T* named(T* object, const char* designName)
{
    object->setObjectName(QLatin1String(designName));
    return object;
}

// Colours come from the skin: a control that wants its own asks for a role of the skin.
template<typename T> T* skinned(T* widget, const char* role)
{
    widget->setProperty("skinRole", QLatin1String(role));
    return widget;
}

QPushButton* button(QWidget* parent, const QString& caption, int left, int top, int width, int height)
{
    auto* b = new QPushButton(caption, parent);
    b->setGeometry(left, top, width, height);
    return b;
}

QFrame* plainPanel(QWidget* parent, int left, int top, int width, int height)
{
    auto* panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    panel->setGeometry(left, top, width, height);
    return panel;
}

QScrollBar* horizontalBar(QWidget* parent, int left, int top, int width, int height, int min, int max)
{
    auto* bar = new QScrollBar(Qt::Horizontal, parent);
    bar->setGeometry(left, top, width, height);
    bar->setRange(min, max);
    bar->setValue(0);
    bar->setContextMenuPolicy(Qt::NoContextMenu); // the window's pop-up menu, as elsewhere
    // A tab stop, as a scroll bar control is; Right and Up raise the value, as on a volume control
    // (Qt's scroll bars take them the other way by default).
    bar->setFocusPolicy(Qt::StrongFocus);
    bar->setInvertedControls(false);
    return bar;
}

} // namespace

void PlayerWindow::buildControls(ListBox& names, const PositionBar& bar)
{
    setWindowTitle(QStringLiteral("Vesk-orbiplay 8.0 build 0112"));
    setWindowIcon(programIcon());
    // A fixed single border with only the system menu and the close box, above other windows.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);

    auto* client = new QWidget(this);
    client->setFixedSize(487, 537);
    setCentralWidget(client);

    // Under the top panel and under the list: reachable only by keyboard focus.
    keyboardAddButton = named(button(client, QStringLiteral("BitBtn1"), 16, 16, 75, 25), "BitBtn1");

    topPanel = named(new BorderPanel(client), "Panel1");
    topPanel->setGeometry(8, 8, 473, 129);
    QWidget* top = topPanel->client();

    bannerFrame = named(plainPanel(top, 176, 8, 281, 33), "Panel2");
    banner = skinned(named(new platform::ScrollingBanner(bannerFrame), "SecretPanel1"), "banner");
    banner->setGeometry(0, 0, 281, 33);
    banner->setFont(fontWithCellHeight(displayFaces(), 20));
    banner->setText(kBannerInitialText);

    readoutPanel = skinned(named(plainPanel(top, 16, 8, 145, 65), "Panel3"), "display");
    readoutPanel->setAutoFillBackground(true);
    playTimeLabel = skinned(named(new QLabel(QStringLiteral("00:00"), readoutPanel), "Label1"), "time");
    playTimeLabel->setGeometry(4, 0, 101, 25);
    QFont timeFont;
    timeFont.setFamilies(displayFaces());
    timeFont.setPixelSize(23);
    playTimeLabel->setFont(timeFont);
    levelLabel = named(new QLabel(QStringLiteral("音量:50%"), readoutPanel), "Label2");
    levelLabel->setGeometry(40, 32, 97, 25);
    levelLabel->setFont(fontWithCellHeight({QStringLiteral("宋体"), QStringLiteral("SimSun")}, 15));

    volumeBar = named(horizontalBar(top, 200, 56, 81, 9, 0, 100), "ScrollBarVolume");
    balanceBar = named(horizontalBar(top, 296, 56, 73, 9, -100, 100), "ScrollBarBalance");

    positionPanel = named(new BorderPanel(top), "Panel4");
    positionPanel->setGeometry(8, 80, bar.panelWidth, 12);
    positionThumb = named(new SolidButton(positionPanel->client()), "qavr");
    positionThumb->setGeometry(0, 0, bar.thumbWidth, 9);
    positionThumb->setFocusPolicy(Qt::NoFocus);

    playButton = named(button(top, QStringLiteral("play"), 0, 96, 49, 25), "Button4");
    pauseButton = named(button(top, QStringLiteral("pause"), 48, 96, 49, 25), "Button5");
    stopButton = named(button(top, QStringLiteral("stop"), 96, 96, 49, 25), "Button6");
    nextButton = named(button(top, QStringLiteral("next"), 144, 96, 49, 25), "Button7");
    previousButton = named(button(top, QStringLiteral("pre"), 192, 96, 49, 25), "Button8");
    collapseButton = named(button(top, QStringLiteral("隐藏"), 256, 96, 41, 25), "Button9");
    hideButton = named(button(top, QStringLiteral("最小化"), 304, 96, 41, 25), "Button11");
    agentPlaceholder = createAgentPlaceholder(top);

    keyboardRemoveButton = named(button(client, QStringLiteral("Button1"), 16, 200, 75, 25), "Button1");
    playlistView = named(new CheckListView(names, client), "checkshow");
    playlistView->setGeometry(8, 141, 473, 337);
    adBanner = new AdBanner(client); // over the list's last rows, as designed
    setTabOrder(keyboardAddButton, playlistView);
    setTabOrder(playlistView, keyboardRemoveButton);

    thumbTravel_ = bar.panelWidth - bar.thumbWidth;
    describeControls();
    setAcceptDrops(false); // until the start-up step that registers the drop target
}

void PlayerWindow::describeControls()
{
    // The captions are the design's (some English, some none): a screen reader is told in the
    // interface's language what each control does.
    const struct {
        QWidget* control;
        const char* name;
        const char* description;
    } controls[] = {
        {keyboardAddButton, "添加文件", "把歌曲文件加入播放列表"},
        {keyboardRemoveButton, "删除所选歌曲", "从播放列表中删除选中的歌曲"},
        {playButton, "播放", "播放选中的歌曲"},
        {pauseButton, "暂停", "暂停或继续播放"},
        {stopButton, "停止", "和“暂停”一样：暂停或继续播放"},
        {nextButton, "下一首", "播放列表中的下一首"},
        {previousButton, "上一首", "播放列表中的上一首"},
        {collapseButton, "隐藏", "把窗口折叠起来，再按一次展开"},
        {hideButton, "最小化", "把窗口收到通知区域，音乐继续播放"},
        {volumeBar, "音量", "0 到 100"},
        {balanceBar, "声道平衡", "-100 只有左声道，100 只有右声道"},
        {playlistView, "播放列表", "双击或回车播放，空格勾选要循环播放的歌曲"},
        {banner, "歌曲标题", ""},
        {readoutPanel, "播放信息", ""},
    };
    for (const auto& c : controls) {
        c.control->setAccessibleName(QString::fromUtf8(c.name));
        if (*c.description)
            c.control->setAccessibleDescription(QString::fromUtf8(c.description));
    }
    // The labels read as what they show; the description says what that is.
    playTimeLabel->setAccessibleDescription(QStringLiteral("已播放的时间"));
    levelLabel->setAccessibleDescription(QStringLiteral("音量或声道平衡"));

    // The position bar is a panel with a thumb: to a screen reader, a slider whose value is how
    // far the track has played, read as the play time.
    platform::AccessibleControl position;
    position.role = QAccessible::Slider;
    position.name = QStringLiteral("播放位置");
    position.description = QStringLiteral("点击位置条跳到歌曲的那个位置");
    position.valueText = [this] { return playTimeLabel->text(); };
    position.value = [this] { return double(thumbPercent()); };
    position.maximum = 100;
    position.hidesChildren = true;
    platform::describeAccessibly(positionPanel, position);
}

} // namespace player
