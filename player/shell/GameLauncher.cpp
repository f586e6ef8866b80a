#include "player/shell/GameLauncher.h"

#include "platform/core/Folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#ifndef CLOSE_RANGE_CLOEXEC
#define CLOSE_RANGE_CLOEXEC (1U << 2)
#endif

namespace player {

namespace {

// In the game's process, between fork and exec: every descriptor above the standard three is
// marked close-on-exec, so the game holds none of the player's files (a playing track, sockets).
// Only async-signal-safe calls here.
void markInheritedDescriptorsCloseOnExec()
{
    if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) == 0)
        return;
    rlimit limit {};
    const int last
        = ::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < 65536 ? int(limit.rlim_cur) : 65536;
    for (int fd = 3; fd < last; ++fd) {
        const int flags = ::fcntl(fd, F_GETFD);
        if (flags >= 0 && !(flags & FD_CLOEXEC))
            ::fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
    }
}

// The shell's "open": a process of its own session that the player neither waits for nor
// reaps (a second fork leaves it to init). Qt's detached start passes every inherited
// descriptor on, so it is done here.
bool startDetachedGame(const QString& program)
{
    const QByteArray path = QFile::encodeName(program);
    char* const argv[] = {const_cast<char*>(path.constData()), nullptr};
    int execReport[2];
    if (::pipe2(execReport, O_CLOEXEC) != 0)
        return false;
    const pid_t child = ::fork();
    if (child == 0) {
        ::setsid();
        const pid_t game = ::fork();
        if (game == 0) {
            markInheritedDescriptorsCloseOnExec();
            sigset_t none;
            ::sigemptyset(&none);
            ::sigprocmask(SIG_SETMASK, &none, nullptr);
            ::execv(argv[0], argv);
            const int error = errno;
            [[maybe_unused]] const ssize_t n = ::write(execReport[1], &error, sizeof error);
            ::_exit(127);
        }
        if (game < 0) {
            const int error = errno;
            [[maybe_unused]] const ssize_t n = ::write(execReport[1], &error, sizeof error);
        }
        ::_exit(0);
    }
    ::close(execReport[1]);
    if (child > 0)
        while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) { }
    // The pipe closes at the exec; a failed exec writes its error first.
    int error = 0;
    ssize_t n;
    while ((n = ::read(execReport[0], &error, sizeof error)) < 0 && errno == EINTR) { }
    ::close(execReport[0]);
    return child > 0 && n == 0;
}

} // namespace

GameLauncher::GameLauncher(QString folder, Starter starter)
    : folder_(std::move(folder))
    , starter_(std::move(starter))
{
    if (!starter_)
        starter_ = startDetachedGame;
}

void GameLauncher::startDuelGame()
{
    start(QStringLiteral("brickduel"));
}

void GameLauncher::startSoloGame()
{
    start(QStringLiteral("bricksolo"));
}

bool GameLauncher::start(const QString& bareName)
{
    const QString folder = folder_.isEmpty() ? platform::currentFolder() : folder_;
    const QFileInfo game(QDir(folder).filePath(platform::executableName(bareName)));
    if (!game.isFile() || !game.isExecutable())
        return false;
    return starter_(game.absoluteFilePath());
}

} // namespace player
