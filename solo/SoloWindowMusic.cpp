// The background music and its menu.
#include "solo/SoloWindow.h"

#include "platform/core/MessageBox.h"
#include "solo/GameTexts.h"

#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

namespace solo {

void SoloWindow::buildMusicMenu()
{
    musicMenu_ = menuBar()->addMenu(QStringLiteral("音乐(&M)"));
    musicMenu_->setObjectName(QStringLiteral("MenuMusic"));
}

void SoloWindow::startMusic()
{
    // The music path stays as read either way and goes back into the file at close.
    if (!QFileInfo::exists(QString::fromStdString(settings_.musicPath)))
        platform::messageBox(this, QString::fromUtf8(texts::NoMusicCaption),
            QString::fromUtf8(texts::NoMusic), platform::MsgIcon::Information, platform::MsgButtons::Ok);
}

} // namespace solo
