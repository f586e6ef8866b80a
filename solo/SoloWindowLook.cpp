// The look the player can change: full screen, the sound-effects and background toggles, the
// two colours, the background picture and the block style.
#include "solo/SoloWindow.h"

#include "platform/core/AccessibleControl.h"
#include "platform/core/Application.h"
#include "platform/gdi/Color.h"
#include "solo/BackgroundPicture.h"
#include "solo/BlockStyleDialog.h"
#include "solo/BufferedPaintBox.h"

#include <QAction>
#include <QColorDialog>
#include <QFileInfo>
#include <QGridLayout>

namespace solo {

void SoloWindow::buildLookControls()
{
    backgroundPicture_ = new BackgroundPicture(centralWidget());
    backgroundPicture_->setObjectName(QStringLiteral("BackImage"));
    platform::describeAccessibly(backgroundPicture_, {QAccessible::Graphic, QStringLiteral("背景图片")});
    // The whole client area, whatever its size; the game panel lies above, outside the layout.
    auto* fill = new QGridLayout(centralWidget());
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(backgroundPicture_, 0, 0);

    colorDialog_ = new QColorDialog(this);
    colorDialog_->setObjectName(QStringLiteral("ChgBKDlg"));
    colorDialog_->setOption(QColorDialog::DontUseNativeDialog);
    platform::nameStandardDialogParts(*colorDialog_);
}

void SoloWindow::addHideKey()
{
    // Qt disables an invisible action, so neither the menus' shortcut handling nor Qt's
    // shortcut map would choose the hidden item: a key action of the window's own does.
    hideAction_->setShortcut(QKeySequence(Qt::Key_F12));
    auto* hideKey = new QAction(this);
    hideKey->setObjectName(QStringLiteral("HideKey"));
    hideKey->setShortcut(QKeySequence(Qt::Key_F12));
    hideKey->setShortcutContext(Qt::WindowShortcut);
    connect(hideKey, &QAction::triggered, hideAction_, &QAction::trigger);
    addAction(hideKey);
}

void SoloWindow::connectLookCommands()
{
    connect(fullScreenAction_, &QAction::triggered, this, [this](bool on) { setFullScreen(on); });
    connect(soundAction_, &QAction::triggered, this, [this](bool on) { setSoundEffects(on); });
    connect(showBackAction_, &QAction::triggered, this, [this](bool on) { showBackgroundPicture(on); });
    connect(blockStyleAction_, &QAction::triggered, this, [this] { chooseBlockStyle(); });
    connect(playfieldColorAction_, &QAction::triggered, this, [this] { choosePlayfieldColor(); });
    connect(windowColorAction_, &QAction::triggered, this, [this] { chooseWindowColor(); });
    connect(backgroundPictureAction_, &QAction::triggered, this, [this] { chooseBackgroundPicture(); });
}

void SoloWindow::followLookSettings()
{
    fullScreenAction_->setChecked(look_.fullScreen());
    soundAction_->setChecked(settings_.soundEffects);
    showBackAction_->setChecked(look_.backgroundShown());
}

void SoloWindow::setSoundEffects(bool on)
{
    settings_.soundEffects = on;
    soundAction_->setChecked(on);
}

void SoloWindow::showBackgroundPicture(bool shown)
{
    look_.showBackground(shown);
    showBackAction_->setChecked(shown);
    backgroundPicture_->setVisible(shown);
}

void SoloWindow::setFullScreen(bool on)
{
    look_.setFullScreen(on);
    fullScreenAction_->setChecked(on);
    const bool shown = isVisible();
    // A change of frame makes the window anew: it is hidden here and shown once, painted once.
    setWindowFlag(Qt::FramelessWindowHint, on);
    if (on) {
        setWindowState(Qt::WindowFullScreen);
    } else {
        setWindowState(Qt::WindowNoState);
        gamePanel_->move(0, 0);
        setWindowedLayout();
    }
    if (shown)
        show();
    applySizeRule();
}

void SoloWindow::loadBackgroundPictureAtStart()
{
    const QString path = QString::fromStdString(look_.backgroundPicturePath());
    // A picture that is gone is no picture, without a word.
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    platform::reportErrors([&] { backgroundPicture_->setPicture(readPictureFile(path)); });
}

void SoloWindow::chooseBackgroundPicture()
{
    pauseGame();
    const QString path = pickPicture_(this);
    if (path.isEmpty())
        return;
    // A file that cannot be read throws here: the picture shown stays, and so does its path.
    backgroundPicture_->setPicture(readPictureFile(path));
    look_.setBackgroundPicturePath(path.toStdString());
}

std::optional<TColor> SoloWindow::askColor()
{
    colorDialog_->setCurrentColor(platform::toQColor(look_.lastChosenColor()));
    if (colorDialog_->exec() != QDialog::Accepted)
        return std::nullopt;
    look_.rememberChosenColor(platform::fromQColor(colorDialog_->selectedColor()));
    return look_.lastChosenColor();
}

void SoloWindow::choosePlayfieldColor()
{
    pauseGame();
    if (const std::optional<TColor> color = askColor())
        applyPlayfieldColor(*color);
}

void SoloWindow::applyPlayfieldColor(TColor color)
{
    look_.setPlayfieldColor(color);
    showCoverColors();
    redrawBoard();
}

void SoloWindow::chooseWindowColor()
{
    pauseGame();
    if (const std::optional<TColor> color = askColor())
        applyWindowColor(*color);
}

void SoloWindow::chooseBlockStyle()
{
    pauseGame();
    BlockStyleDialog dialog(look_.blocksArePictures(), pickPicture_, this);
    dialog.exec();
    if (const auto& outcome = dialog.outcome())
        look_.setBlockStyle(outcome->blocksArePictures, outcome->blockPicture);
    redrawBoard();
}

} // namespace solo
