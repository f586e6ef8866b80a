/*
 * Turns a file name into a visible help window, getting the engine first and then either building
 * a window or sending the present one, if it shows the same path, back to its default topic.
 */
#include "platform/help/HtmlHelp.h"

#include "platform/core/Folders.h"
#include "platform/help/HelpWindow.h"

#include <QDir>
#include <QFileInfo>

namespace platform::help {

HtmlHelp::HtmlHelp(QString libraryFile)
    : library_(std::move(libraryFile))
{
}

HtmlHelp::~HtmlHelp()
{
    // The window's ChmFile closes its handle through the table in library_, so it must go before
    // the members do.
    delete window_.data();
}

HelpWindow* HtmlHelp::showHelp(QWidget* caller, const QString& fileName)
{
    const ChmApi& api = library_.api();
    const QString path = QFileInfo(QDir(platform::currentFolder()), fileName).absoluteFilePath();
    if (!window_ || window_->file().path() != path) {
        // The window is the caller's, so it stays above a caller that stays on top.
        auto* fresh = new HelpWindow(std::make_shared<const ChmFile>(api, path), caller);
        // Done only once the new window exists, so an exception while building it leaves the old
        // one in place.
        delete window_.data();
        window_ = fresh;
    } else if (!window_->file().defaultTopic().isEmpty()) {
        window_->showTopic(window_->file().defaultTopic());
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
    return window_;
}

} // namespace platform::help
