#include "player/PlayerWindowShell.h"

#include "player/MediaOpenDialog.h"
#include "player/PlayerWindow.h"
#include "player/shell/AdBanner.h"

#include "platform/animation/WindowAnimator.h"
#include "platform/core/Application.h"
#include "platform/core/DialogOwner.h"
#include "platform/skin/SkinEngine.h"
#include "platform/tray/TrayIcon.h"

#include <QFileDialog>
#include <QPushButton>

namespace player {

namespace {

// `qavringet1`: one skin file, in a dialog that belongs to the (topmost) window.
QString askSkinFileInDialog(QWidget* owner, const QString& filter, const QString& startFolder)
{
    QFileDialog dialog(owner, platform::ownedDialogFlags(owner));
    dialog.setWindowTitle(QStringLiteral("打开"));
    dialog.setDirectory(startFolder);
    dialog.setNameFilter(MediaOpenDialog::qtFilter(filter));
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

} // namespace

PlayerWindowShell::PlayerWindowShell(
    PlayerWindow& window, platform::skin::SkinEngine& skins, const ShellOptions& options)
    : window_(window)
    , skins_(skins)
    , skinChoice_(options.programFolder)
    , askSkinFile_(options.askSkinFile)
    , games_({}, options.startGame)
    , help_(options.helpLibraryFile.isEmpty() ? platform::help::ChmLibrary::defaultLibraryFile()
                                              : options.helpLibraryFile)
    , tray_(new platform::tray::TrayIcon(window.windowIcon(), window.menus.trayPopupMenu, &window))
    , animator_(new platform::animation::WindowAnimator(&window))
{
    if (!askSkinFile_)
        askSkinFile_ = [&window](const QString& filter, const QString& startFolder) {
            return askSkinFileInDialog(&window, filter, startFolder);
        };
    QObject::connect(tray_, &platform::tray::TrayIcon::showRequested, &window, [this] { showWindow(); });
    QObject::connect(tray_, &platform::tray::TrayIcon::hiddenToTray, &window,
        [&window] { window.adBanner->setRotationProperty(0); });
    QObject::connect(window.hideButton, &QPushButton::clicked, &window,
        [this] { platform::reportErrors([this] { hideWindow(); }); });
    tray_->setMinimiseToTray(&window);
    tray_->show();
}

PlayerWindowShell::~PlayerWindowShell() = default;

void PlayerWindowShell::hideWindow()
{
    tray_->hideWindow(&window_, [this] { animator_->hideAnimated(); });
    window_.adBanner->setRotationProperty(0);
}

void PlayerWindowShell::showWindow()
{
    animator_->showAnimated();
    window_.adBanner->setRotationProperty(1);
}

void PlayerWindowShell::changeSkin()
{
    player::changeSkin(skins_, skinChoice_, askSkinFile_);
}

void PlayerWindowShell::restoreChosenSkin()
{
    player::restoreChosenSkin(skins_, skinChoice_);
}

void PlayerWindowShell::showHelp()
{
    help_.showHelp(&window_, QStringLiteral("help.chm"));
}

} // namespace player
