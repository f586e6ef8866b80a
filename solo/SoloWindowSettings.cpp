// The settings file at start-up and at close, and the two option dialogs that change play: the
// level and the key bindings.
#include "solo/SoloWindow.h"

#include "platform/core/Application.h"
#include "platform/menus/MenuCommands.h"
#include "solo/KeyBindingDialog.h"
#include "solo/LevelDialog.h"
#include "solo/SettingsFile.h"
#include "solo/music/MusicClockTray.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace solo {

namespace {

const QString kSettingsFile = QStringLiteral("game.ini");

// In the program folder, or in the user's settings folder for an installed copy.
QString settingsPath(const platform::UserFiles& userFiles)
{
    return userFiles.folder(platform::UserFileKind::Settings) + kSettingsFile;
}

} // namespace

void SoloWindow::buildOptionsMenu()
{
    optionsMenu_ = menuBar()->addMenu(QStringLiteral("选项(&O)"));
    optionsMenu_->setObjectName(QStringLiteral("MenuOption"));
    const auto add = [this](const QString& text, const char* name, QKeySequence shortcut = {}) {
        QAction* action = optionsMenu_->addAction(text);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(shortcut);
        return action;
    };
    const auto addToggle = [&](const QString& text, const char* name, QKeySequence shortcut = {}) {
        QAction* action = add(text, name, shortcut);
        action->setCheckable(true);
        return action;
    };
    fullScreenAction_ = addToggle(QStringLiteral("全屏(&F)"), "MenuFull", QKeySequence(Qt::Key_F4));
    soundAction_ = addToggle(QStringLiteral("音效(&A)"), "MenuSound", QKeySequence(Qt::Key_F5));
    showClockAction_ = addToggle(QStringLiteral("显示时钟"), "MenuShowClock", QKeySequence(Qt::Key_F9));
    showBackAction_ = addToggle(QStringLiteral("显示背景(&S)"), "MenuShowBack");
    optionsMenu_->addSeparator();
    levelAction_ = add(QStringLiteral("等级(&L)..."), "MenuSpeed");
    keysAction_ = add(QStringLiteral("键盘设定(&K)..."), "MenuKeyboard");
    blockStyleAction_ = add(QStringLiteral("方块式样(&I)..."), "MenuBlockStyle");
    optionsMenu_->addSeparator();
    playfieldColorAction_ = add(QStringLiteral("游戏区背景颜色(&B)..."), "MenuChgBK");
    windowColorAction_ = add(QStringLiteral("窗体背景颜色(&O)..."), "MenuFormColor");
    backgroundPictureAction_ = add(QStringLiteral("背景图象(&I)..."), "MenuBackImage");
    // Only its key reaches it (addHideKey).
    hideAction_ = add(QStringLiteral("Hide"), "MenuHide");
    hideAction_->setVisible(false);

    connect(levelAction_, &QAction::triggered, this, [this] { chooseLevel(); });
    connect(keysAction_, &QAction::triggered, this, [this] { chooseKeys(); });
    connect(showClockAction_, &QAction::triggered, this, [this] { toggleClock(); });
    connect(hideAction_, &QAction::triggered, this, [this] { hideToTray(); });
    connectLookCommands();
}

void SoloWindow::loadSettings()
{
    // A file that is there but cannot be read is reported; the game starts with the defaults.
    settings_ = SoloSettings {};
    // An installed copy first gives a user without a game.ini the one it ships, if any.
    platform::reportErrors([this] { userFiles_.seed(platform::UserFileKind::Settings, kSettingsFile); });
    platform::reportErrors([this] { settings_ = loadSettingsFile(settingsPath(userFiles_)); });
    look_.applySettings(settings_);
    musicClockTray_->music.applySettings(settings_);
    // Music that does not play is reported; the other settings still apply.
    platform::reportErrors([this] { startMusic(); });
    loadBackgroundPictureAtStart();
    followLookSettings();
    setFullScreen(look_.fullScreen());
    showBackgroundPicture(look_.backgroundShown());
    // Full screen takes the screen's size; the saved size is the windowed layout's.
    if (!look_.fullScreen())
        applySavedOuterSize();
}

void SoloWindow::applySavedOuterSize()
{
    // The size rule lifts the default 0 x 0 to the least size.
    resizeOuter(settings_.width, settings_.height);
    if (!isVisible())
        look_.askOuterSizeOnceFramed(QSize(settings_.width, settings_.height));
}

SoloSettings SoloWindow::settings() const
{
    SoloSettings settings = settings_;
    look_.writeSettings(settings);
    musicClockTray_->music.writeSettings(settings);
    return settings;
}

void SoloWindow::saveSettings()
{
    settings_.width = frameGeometry().width();
    settings_.height = frameGeometry().height();
    saveSettingsFile(settingsPath(userFiles_), settings());
}

void SoloWindow::chooseLevel()
{
    LevelDialog dialog(game_, this);
    pauseGame();
    dialog.exec();
}

void SoloWindow::chooseKeys()
{
    KeyBindingDialog dialog(settings_.keys, this);
    pauseGame();
    dialog.exec();
}

} // namespace solo
