#pragma once
// The application object of every program: a title of its own (never appended to window
// captions, unlike Qt's display name), Qt's own texts in Simplified Chinese (qtbase_zh_CN from
// Debian's qt6-translations-l10n), the start-up work that services hand in (such as choosing the
// sound output, see media/AudioSinkChoice.h), and a central catch that shows uncaught errors in
// the standard error box and lets the event loop go on.
#include <QApplication>
#include <functional>
#include <initializer_list>

namespace platform {

// When the start-up work begins: at start, or when the program asks (startStartUpWork), for a
// program whose first window should not share the start with it (loading GStreamer, say). A
// program that never asks leaves each service to do its part on first use.
enum class StartUpWork { AtStart, WhenAsked };

class Application : public QApplication {
public:
    Application(int& argc, char** argv, const QString& title, StartUpWork startUpWork = StartUpWork::AtStart);

    // Work a service wants done once per process, off the first window's path, each piece on a
    // worker; added while the program starts, before the application object exists.
    static void addStartUpWork(std::function<void()> work);
    // Starts the work added since the last call; what is needed sooner waits for its result.
    static void startStartUpWork();

    bool notify(QObject* receiver, QEvent* event) override;

    static QString title();
    static void setTitle(const QString& title);
};

// Runs each step; a step that throws is reported in the standard error box and the next runs.
void runSteps(std::initializer_list<std::function<void()>> steps);

// Runs f and reports a thrown error in the standard error box; for handlers called outside
// event delivery (for example from a GLib callback).
void reportErrors(const std::function<void()>& f);

} // namespace platform
