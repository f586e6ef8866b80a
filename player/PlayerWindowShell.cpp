/*
 * Surrounds the main window with its tray icon, show and hide animation, skin choice and help
 * file. The tray icon is made on demand by tray(): an event filter on the central widget asks for
 * it after the first paint, and hideWindow() does so earlier if need be. Hiding goes through the
 * tray icon, which is handed the animation as a callback, while showing goes straight to the
 * animator. The adBanner rotation property follows, 0 when hidden and 1 when shown.
 */
#include "player/PlayerWindowShell.h"

#include "player/MediaOpenDialog.h"
#include "player/PlayerWindow.h"
#include "player/shell/AdBanner.h"

#include "platform/animation/WindowAnimator.h"
#include "platform/core/AccessibleControl.h"
#include "platform/core/Application.h"
#include "platform/core/DialogOwner.h"
#include "platform/skin/SkinEngine.h"
#include "platform/tray/TrayIcon.h"

#include <QEvent>
#include <QFileDialog>
#include <QTimer>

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
    fitFileDialogColumns(dialog);
    platform::nameStandardDialogParts(dialog);
    // Cancelling and accepting without a file both come back as an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

} // namespace

PlayerWindowShell::PlayerWindowShell(
    PlayerWindow& window, platform::skin::SkinEngine& skins, const ShellOptions& options)
    : window_(window)
    , skins_(skins)
    , skinChoice_(options.settingsFolder)
    , askSkinFile_(options.askSkinFile)
    , games_({}, options.startGame)
    , help_(options.helpLibraryFile.isEmpty() ? platform::help::ChmLibrary::defaultLibraryFile()
                                              : options.helpLibraryFile)
    , animator_(new platform::animation::WindowAnimator(&window))
{
    if (!askSkinFile_)
        askSkinFile_ = [&window](const QString& filter, const QString& startFolder) {
            return askSkinFileInDialog(&window, filter, startFolder);
        };
    // The window must already have its central widget, since the first paint is watched there.
    window.centralWidget()->installEventFilter(this);
}

PlayerWindowShell::~PlayerWindowShell() = default;

platform::tray::TrayIcon& PlayerWindowShell::tray()
{
    if (tray_)
        return *tray_;
    // Matters when the call comes before the first paint; otherwise eventFilter() has already
    // removed the filter.
    window_.centralWidget()->removeEventFilter(this);
    tray_ = new platform::tray::TrayIcon(window_.windowIcon(), window_.menus.trayPopupMenu, &window_);
    connect(tray_, &platform::tray::TrayIcon::showRequested, this, [this] { showWindow(); });
    connect(tray_, &platform::tray::TrayIcon::hiddenToTray, this,
        [this] { window_.adBanner->setRotationProperty(0); });
    tray_->setMinimiseToTray(&window_);
    tray_->show();
    return *tray_;
}

bool PlayerWindowShell::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && !tray_) {
        watched->removeEventFilter(this);
        // The zero timer lets the paint finish before the icon is made. If tray() runs in between,
        // the late call just returns the existing icon.
        QTimer::singleShot(0, this, [this] { tray(); });
    }
    return QObject::eventFilter(watched, event);
}

void PlayerWindowShell::hideWindow()
{
    tray().hideWindow(&window_, [this] { animator_->hideAnimated(); });
    window_.adBanner->setRotationProperty(0);
}

void PlayerWindowShell::showWindow()
{
    animator_->showAnimated();
    window_.adBanner->setRotationProperty(1);
}

void PlayerWindowShell::changeSkin()
{
    // The namespace is spelled out because the bare name would find this member, not the free
    // function.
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
