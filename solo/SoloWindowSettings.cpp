// The settings file at start-up and at close, and the two option dialogs that change play: the
// level and the key bindings.
#include "solo/SoloWindow.h"

#include "platform/core/MessageBox.h"
#include "platform/menus/MenuCommands.h"
#include "solo/GameTexts.h"
#include "solo/KeyBindingDialog.h"
#include "solo/LevelDialog.h"
#include "solo/SettingsFile.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

namespace solo {

namespace {

QString settingsPath(const QString& programFolder)
{
    return programFolder + QStringLiteral("game.ini");
}

} // namespace

void SoloWindow::buildOptionsMenu()
{
    optionsMenu_ = menuBar()->addMenu(QStringLiteral("选项(&O)"));
    optionsMenu_->setObjectName(QStringLiteral("MenuOption"));
    // The full-screen, sound, clock and background toggles come before these, behind a separator.
    levelAction_ = optionsMenu_->addAction(QStringLiteral("等级(&L)..."));
    levelAction_->setObjectName(QStringLiteral("MenuSpeed"));
    keysAction_ = optionsMenu_->addAction(QStringLiteral("键盘设定(&K)..."));
    keysAction_->setObjectName(QStringLiteral("MenuKeyboard"));
    connect(levelAction_, &QAction::triggered, this, [this] { chooseLevel(); });
    connect(keysAction_, &QAction::triggered, this, [this] { chooseKeys(); });
}

void SoloWindow::loadSettings()
{
    settings_ = loadSettingsFile(settingsPath(programFolder_));
    startMusic();
    look_.applySettings(settings_);
    setWindowedLayout();
    applySavedOuterSize();
}

void SoloWindow::applySavedOuterSize()
{
    // The size rule lifts the default 0 x 0 to the least size.
    resizeOuter(settings_.width, settings_.height);
    if (!isVisible())
        outerSizeAfterShow_ = QSize(settings_.width, settings_.height);
}

void SoloWindow::saveSettings()
{
    settings_.width = frameGeometry().width();
    settings_.height = frameGeometry().height();
    saveSettingsFile(settingsPath(programFolder_), settings_);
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
