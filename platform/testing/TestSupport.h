#pragma once
// Shared helpers for the GoogleTest binaries (linked through suite_test_main).
#include "platform/core/MessageBox.h"

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <vector>

namespace testing_support {

// Every message box and error box shown during a test, in order. The default answer is Ok/Yes;
// a test may set `answer` to decide per request.
struct MessageBoxLog {
    std::vector<platform::MessageBoxRequest> shown;
    std::function<platform::MsgResult(const platform::MessageBoxRequest&)> answer;
    void clear()
    {
        shown.clear();
        answer = nullptr;
    }
};
MessageBoxLog& messageBoxes();

// Spins the event loop until pred() holds or timeoutMs passes; returns pred().
bool waitUntil(const std::function<bool()>& pred, int timeoutMs = 5000);

// The program folder the build assembled (for generated assets).
QString distFolder();

// The text of the platform::Error that f throws; empty when it throws none.
QString errorOf(const std::function<void()>& f);

// The text with CR LF line ends, as the programs' files have them.
QByteArray crlf(const char* text);

// The process's current folder, moved for one test: games, help and languages are found there.
class CurrentFolder {
public:
    explicit CurrentFolder(const QString& folder)
        : previous_(QDir::currentPath())
    {
        QDir::setCurrent(folder);
    }
    ~CurrentFolder() { QDir::setCurrent(previous_); }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    QString previous_;
};

} // namespace testing_support
