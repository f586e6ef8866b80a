#include "platform/core/Application.h"

#include "platform/core/Error.h"
#include "platform/core/MessageBox.h"
#include "platform/media/AudioSinkChoice.h"

#include <QLibraryInfo>
#include <QThreadPool>
#include <QTranslator>

namespace platform {

namespace {
QString& titleStore()
{
    static QString t;
    return t;
}
} // namespace

Application::Application(int& argc, char** argv, const QString& title, SoundOutputChoice soundOutput)
    : QApplication(argc, argv)
{
    setTitle(title);
    // Qt's own dialogs and standard buttons speak the programs' language, whatever the locale.
    auto* qtTexts = new QTranslator(this);
    if (qtTexts->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(qtTexts);
    if (soundOutput == SoundOutputChoice::AtStart)
        chooseSoundOutput();
}

void Application::chooseSoundOutput()
{
    // Once, rather than at the first sound of a game or track; on a worker, since loading
    // GStreamer and trying the outputs takes tens of milliseconds that no window should wait for.
    QThreadPool::globalInstance()->start([] { media::audioSinkChoice(); });
}

QString Application::title()
{
    return titleStore();
}
void Application::setTitle(const QString& title)
{
    titleStore() = title;
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    // Like the classic message loop: an uncaught error is shown and the program goes on.
    try {
        return QApplication::notify(receiver, event);
    } catch (const Error& e) {
        showErrorBox(e.text());
    } catch (const std::exception& e) {
        showErrorBox(QString::fromUtf8(e.what()));
    }
    return false;
}

void reportErrors(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Error& e) {
        showErrorBox(e.text());
    } catch (const std::exception& e) {
        showErrorBox(QString::fromUtf8(e.what()));
    }
}

void runSteps(std::initializer_list<std::function<void()>> steps)
{
    for (const auto& step : steps)
        reportErrors(step);
}

} // namespace platform
