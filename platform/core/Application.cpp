#include "platform/core/Application.h"

#include "platform/core/Error.h"
#include "platform/core/MessageBox.h"

#include <QLibraryInfo>
#include <QThreadPool>
#include <QTranslator>
#include <utility>
#include <vector>

namespace platform {

namespace {
QString& titleStore()
{
    static QString t;
    return t;
}

std::vector<std::function<void()>>& startUpWork()
{
    static std::vector<std::function<void()>> work;
    return work;
}
} // namespace

Application::Application(int& argc, char** argv, const QString& title, StartUpWork startUpWork)
    : QApplication(argc, argv)
{
    setTitle(title);
    // Qt's own dialogs and standard buttons speak the programs' language, whatever the locale.
    auto* qtTexts = new QTranslator(this);
    if (qtTexts->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(qtTexts);
    if (startUpWork == StartUpWork::AtStart)
        startStartUpWork();
}

void Application::addStartUpWork(std::function<void()> work)
{
    startUpWork().push_back(std::move(work));
}

void Application::startStartUpWork()
{
    // On workers: such work (loading GStreamer and trying the sound outputs) takes tens of
    // milliseconds that no window should wait for.
    for (auto& work : std::exchange(startUpWork(), {}))
        QThreadPool::globalInstance()->start(std::move(work));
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
