// The look as the window shows it: full screen, the background picture, the two colours and the
// blocks, each read from SoloLook; and the colour dialog.
#include "solo/SoloWindow.h"

#include "platform/core/AccessibleControl.h"
#include "platform/core/Application.h"
#include "platform/gdi/Color.h"
#include "solo/BackgroundPicture.h"
#include "solo/SoloLook.h"

#include <QColorDialog>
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

void SoloWindow::showBackgroundPicture()
{
    backgroundPicture_->setVisible(look_.backgroundShown());
}

void SoloWindow::setBackgroundPicture(const QImage& picture)
{
    backgroundPicture_->setPicture(picture);
}

void SoloWindow::applyFullScreen()
{
    const bool on = look_.fullScreen();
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

void SoloWindow::applySavedOuterSize()
{
    // The size rule lifts the default 0 x 0 to the least size.
    const QSize outer = look_.outerSize();
    resizeOuter(outer.width(), outer.height());
    if (!isVisible())
        look_.askOuterSizeOnceFramed(outer);
}

std::optional<TColor> SoloWindow::askColor(TColor openAt)
{
    colorDialog_->setCurrentColor(platform::toQColor(openAt));
    if (colorDialog_->exec() != QDialog::Accepted)
        return std::nullopt;
    return platform::fromQColor(colorDialog_->selectedColor());
}

void SoloWindow::showPlayfieldColor()
{
    showCoverColors();
    redrawBoard();
}

void SoloWindow::showWindowColor()
{
    applyWindowColor(look_.windowColor());
}

void SoloWindow::showBlocks()
{
    redrawBoard();
}

} // namespace solo
