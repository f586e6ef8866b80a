#pragma once
// "简单说明": shows a help file in the help window, the way ShowHtmlHelp shows its topic. The
// help engine is loaded on the first successful request; the file name is taken relative to the
// current folder. One help window, reused while it shows the same file.
#include "platform/help/ChmLibrary.h"
#include "platform/help/HelpWindow.h"

#include <QPointer>

class QWidget;

namespace platform::help {

class HtmlHelp {
public:
    explicit HtmlHelp(QString libraryFile = ChmLibrary::defaultLibraryFile());
    ~HtmlHelp();

    // Shows the file's default topic and brings the window to the front. Throws platform::Error:
    // the engine's two texts when it cannot be loaded, a text naming the file when it is missing
    // or no help file; nothing else changes then.
    HelpWindow* showHelp(QWidget* caller, const QString& fileName);

    bool engineLoaded() const { return library_.isLoaded(); }
    HelpWindow* window() const { return window_; }

private:
    ChmLibrary library_;
    QPointer<HelpWindow> window_;
};

} // namespace platform::help
