// The copy-data socket against other users and against clients that hold on to it: the private
// fallback folder, the peer's user id, the idle time-out, the connection cap and a listener that
// outlives running out of descriptors.
#include "FakeMedia.h"
#include "PlayerFixture.h"

#include "player/CopyDataServer.h"

#include "platform/core/Error.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using player_test::PlayerFixture;
using namespace std::chrono_literals;

constexpr uid_t kNobody = 65534;

sockaddr_un addressOf(const QString& name)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray bytes = QFile::encodeName(name);
    std::memcpy(address.sun_path, bytes.constData(), size_t(bytes.size()));
    return address;
}

// A bare client: connected (or queued) at once, sends only what the test writes.
int rawConnect(const QString& name)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un address = addressOf(name);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Whether the server has closed the connection: the client reads the end of the stream.
bool closedByServer(int fd)
{
    pollfd p {fd, POLLIN, 0};
    if (::poll(&p, 1, 0) <= 0)
        return false;
    char c;
    const ssize_t n = ::recv(fd, &c, 1, MSG_DONTWAIT | MSG_PEEK);
    return n == 0 || (n < 0 && errno == ECONNRESET);
}

// Whether the 4-byte answer has arrived.
bool answered(int fd)
{
    char answer[4];
    return ::recv(fd, answer, sizeof answer, MSG_DONTWAIT | MSG_PEEK) == 4;
}

bool writeAll(int fd, const QByteArray& bytes)
{
    // The server may have closed the connection already: that is an answer, not a signal.
    return ::send(fd, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL) == bytes.size();
}

class CopyDataGuard : public PlayerFixture {
protected:
    player::CopyDataServer server;
    QStringList received;
    std::vector<int> clients;

    void SetUp() override
    {
        PlayerFixture::SetUp();
        server.onCopyData = [this](const QByteArray& text) { received << QString::fromLatin1(text); };
    }
    void TearDown() override
    {
        for (int fd : clients)
            ::close(fd);
        PlayerFixture::TearDown();
    }
    int connectClient(const QString& name)
    {
        const int fd = rawConnect(name);
        EXPECT_GE(fd, 0);
        clients.push_back(fd);
        return fd;
    }
    // The client blocks until the player answers, so it runs beside the event loop.
    static bool send(const QString& name, const QByteArray& text)
    {
        auto sent
            = std::async(std::launch::async, [name, text] { return player::sendCopyData(name, text, 3000); });
        testing_support::waitUntil(
            [&] { return sent.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 10000);
        QCoreApplication::sendPostedEvents(); // the handling the answer went ahead of
        return sent.get();
    }
};

// Without a runtime folder the socket lives in a private folder of the temp folder.
class FallbackFolder : public CopyDataGuard {
protected:
    QString folder;

    void SetUp() override
    {
        CopyDataGuard::SetUp();
        QDir(root.path()).mkpath(QStringLiteral("tmp"));
        qunsetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", QFile::encodeName(path(QStringLiteral("tmp"))));
        folder = player::fallbackSocketFolder();
    }
    void TearDown() override
    {
        qunsetenv("TMPDIR");
        CopyDataGuard::TearDown();
    }
    static mode_t modeOf(const QString& path)
    {
        struct stat status { };
        ::lstat(QFile::encodeName(path).constData(), &status);
        return status.st_mode & 07777;
    }
    QString startError()
    {
        try {
            server.start(player::copyDataSocketName());
        } catch (const platform::Error& e) {
            return e.text();
        }
        return {};
    }
};

TEST_F(FallbackFolder, IsCreatedPrivateAndHoldsTheSocket)
{
    const QString name = player::copyDataSocketName();
    EXPECT_EQ(name, path(QStringLiteral("tmp/tunedeck-%1/tunedeck-main-form").arg(::geteuid())));
    ASSERT_FALSE(QFileInfo::exists(folder));
    ::umask(022);
    {
        player::CopyDataServer first;
        first.onCopyData = [this](const QByteArray& text) { received << QString::fromLatin1(text); };
        ASSERT_TRUE(first.start(name));
        EXPECT_EQ(modeOf(folder), 0700u);
        EXPECT_EQ(modeOf(name), 0600u);
        ASSERT_TRUE(send(name, "a b"));
        EXPECT_EQ(received, QStringList {"a b"});
    }
    // The next player finds the folder as the last one left it.
    EXPECT_TRUE(server.start(name));
}

struct UnsafeCase {
    const char* name;
    std::function<void(const QString& folder, const QString& root)> make;
    const char* problem;
    bool needsRoot;
};

class UnsafeFallbackFolder : public FallbackFolder, public ::testing::WithParamInterface<UnsafeCase> { };

TEST_P(UnsafeFallbackFolder, IsRefusedWithAClearMessageAndNothingListens)
{
    const UnsafeCase& c = GetParam();
    if (c.needsRoot && ::geteuid() != 0)
        GTEST_SKIP() << "only root can give a folder to another user";
    c.make(folder, root.path());
    const QString error = startError();
    EXPECT_TRUE(error.contains(folder)) << error.toStdString();
    EXPECT_TRUE(error.contains(QString::fromUtf8(c.problem))) << error.toStdString();
    EXPECT_FALSE(server.listening());
    EXPECT_FALSE(QFileInfo::exists(player::copyDataSocketName()));
    // A client tells such a folder nothing either.
    EXPECT_FALSE(send(player::copyDataSocketName(), "a b"));
}

INSTANTIATE_TEST_SUITE_P(Cases, UnsafeFallbackFolder,
    ::testing::Values(UnsafeCase {"OpenToOthers",
                          [](const QString& f, const QString&) {
                              ::mkdir(QFile::encodeName(f).constData(), 0700),
                                  ::chmod(QFile::encodeName(f).constData(), 0755);
                          },
                          "它的权限是 0755，不是 0700", false},
        UnsafeCase {"AFile",
            [](const QString& f, const QString&) {
                QFile file(f);
                file.open(QIODevice::WriteOnly);
            },
            "它不是文件夹", false},
        UnsafeCase {"ALinkToAPrivateFolder",
            [](const QString& f, const QString& root) {
                const QByteArray target = QFile::encodeName(root + QStringLiteral("/elsewhere"));
                ::mkdir(target.constData(), 0700);
                ::symlink(target.constData(), QFile::encodeName(f).constData());
            },
            "它不是文件夹", false},
        UnsafeCase {"AnotherUsers",
            [](const QString& f, const QString&) {
                ::mkdir(QFile::encodeName(f).constData(), 0700);
                [[maybe_unused]] const int r = ::chown(QFile::encodeName(f).constData(), kNobody, kNobody);
            },
            "它属于用户 ID 65534", true}),
    [](const auto& info) { return std::string(info.param.name); });

// Another user who reaches a socket they should never have found: what they send is not read.
TEST_F(CopyDataGuard, TextsFromAnotherUserAreDropped)
{
    const QString name = player::copyDataSocketName();
    ASSERT_TRUE(server.start(name));
    server.acceptOnlyUser(::geteuid() + 1); // as if this process were that other user
    EXPECT_FALSE(send(name, "other /x.mp3"));
    server.acceptOnlyUser(::geteuid());
    EXPECT_TRUE(send(name, "own /y.mp3"));
    EXPECT_EQ(received, QStringList {"own /y.mp3"});
}

TEST_F(CopyDataGuard, ARealOtherUserIsDroppedEvenWhenTheSocketIsOpenToAll)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can connect as another user";
    // A folder and socket anyone may reach, so that only the user check stands in the way.
    const QString open = path(QStringLiteral("open"));
    ASSERT_TRUE(QDir().mkpath(open));
    for (const QString& folder : {root.path(), open})
        ::chmod(QFile::encodeName(folder).constData(), 0755);
    const QString name = open + QStringLiteral("/socket");
    ASSERT_TRUE(server.start(name));
    ::chmod(QFile::encodeName(name).constData(), 0666);

    const pid_t child = ::fork();
    if (child == 0) {
        // Answered: 1; dropped without an answer: 0; anything else: 2.
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            ::_exit(2);
        const int fd = rawConnect(name);
        if (fd < 0)
            ::_exit(2);
        // The player may drop the connection before the text is even written.
        ::signal(SIGPIPE, SIG_IGN);
        if (!writeAll(fd, QByteArray("nobody /z.mp3\0", 14)))
            ::_exit(0);
        char answer[4];
        ::_exit(::read(fd, answer, sizeof answer) == 4 ? 1 : 0);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_TRUE(
        testing_support::waitUntil([&] { return ::waitpid(child, &status, WNOHANG) == child; }, 10000));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(send(name, "root /r.mp3")); // the positive control: the owner still gets through
    EXPECT_EQ(received, QStringList {"root /r.mp3"});
}

TEST_F(CopyDataGuard, IdleAndUnfinishedConnectionsAreDroppedAfterTheTimeOut)
{
    server.setIdleTimeout(100ms);
    const QString name = player::copyDataSocketName();
    ASSERT_TRUE(server.start(name));
    const int silent = connectClient(name);
    const int unfinished = connectClient(name);
    const int talking = connectClient(name);
    ASSERT_TRUE(writeAll(unfinished, "half /a.mp3"));
    ASSERT_TRUE(writeAll(talking, QByteArray("whole /b.mp3\0", 13)));

    ASSERT_TRUE(testing_support::waitUntil([&] { return answered(talking); }, 5000));
    char answer[4];
    ASSERT_EQ(::read(talking, answer, sizeof answer), 4);
    EXPECT_TRUE(testing_support::waitUntil([&] { return closedByServer(silent); }, 5000));
    EXPECT_TRUE(testing_support::waitUntil([&] { return closedByServer(unfinished); }, 5000));
    // Answered, then idle in its turn.
    EXPECT_TRUE(testing_support::waitUntil([&] { return closedByServer(talking); }, 5000));
    EXPECT_TRUE(testing_support::waitUntil([&] { return server.openConnections() == 0; }, 5000));
    EXPECT_EQ(received, QStringList {"whole /b.mp3"});
}

TEST_F(CopyDataGuard, AMessageHandledLongerThanTheTimeOutIsStillAnswered)
{
    server.setIdleTimeout(50ms);
    // The handler runs a nested event loop for longer than the time-out, as an error box would.
    server.onCopyData = [this](const QByteArray& text) {
        QEventLoop loop;
        QTimer::singleShot(300, &loop, &QEventLoop::quit);
        loop.exec();
        received << QString::fromLatin1(text);
    };
    const QString name = player::copyDataSocketName();
    ASSERT_TRUE(server.start(name));
    EXPECT_TRUE(send(name, "slow /c.mp3"));
    EXPECT_EQ(received, QStringList {"slow /c.mp3"});
}

TEST_F(CopyDataGuard, AClientThatHangsUpBeforeItsAnswerLeavesThePlayerServing)
{
    const QString name = player::copyDataSocketName();
    ASSERT_TRUE(server.start(name));
    bool hungUp = false;
    const int client = connectClient(name);
    // The client is gone by the time the answer is written.
    server.onCopyData = [&](const QByteArray& text) {
        received << QString::fromLatin1(text);
        if (!hungUp) {
            ::shutdown(client, SHUT_RDWR);
            hungUp = true;
        }
    };
    ASSERT_TRUE(writeAll(client, QByteArray("gone /g.mp3\0", 12)));
    ASSERT_TRUE(testing_support::waitUntil([&] { return server.openConnections() == 0; }, 5000));
    EXPECT_TRUE(send(name, "next /n.mp3"));
    EXPECT_EQ(received, (QStringList {"gone /g.mp3", "next /n.mp3"}));
}

// A sender that writes and closes without waiting for its answers still had its say: every
// message it wrote is handled, in order, and its connection is given back.
TEST_F(CopyDataGuard, MessagesWrittenBeforeTheSenderClosedAreAllHandled)
{
    const QString name = player::copyDataSocketName();
    ASSERT_TRUE(server.start(name));
    server.onCopyData = [&](const QByteArray& text) { received << QString::fromLatin1(text); };
    const int client = connectClient(name);
    ASSERT_TRUE(writeAll(client, QByteArray("one /1.mp3\0two /2.mp3\0", 22)));
    ::close(client);
    ASSERT_TRUE(testing_support::waitUntil([&] { return received.size() == 2; }, 5000));
    EXPECT_EQ(received, (QStringList {"one /1.mp3", "two /2.mp3"}));
    EXPECT_TRUE(testing_support::waitUntil([&] { return server.openConnections() == 0; }, 5000));
}

// The error box for a file that cannot play runs a nested event loop. The sender hangs up while
// the box is open, so its connection is deleted inside that loop; the player must not come back to
// it when the box is answered (under ASan with a free fill this would be a use after free).
TEST_F(CopyDataGuard, ASenderThatHangsUpWhileTheErrorBoxIsOpenLeavesThePlayerServing)
{
    player_test::FakeMedia media;
    media.unplayable.insert(QStringLiteral("/nonexistent/broken.mp3"));
    auto deck = makePlayer({}, &media);
    const player::CopyDataServer& server = deck->copyDataServer();
    ASSERT_TRUE(server.listening());
    const int client = connectClient(player::copyDataSocketName());

    int boxes = 0;
    bool connectionGoneWhileOpen = false;
    testing_support::messageBoxes().answer = [&](const platform::MessageBoxRequest&) {
        if (++boxes == 1) {
            ::shutdown(client, SHUT_RDWR);
            // The box's own loop, as the user takes a while to press OK.
            QEventLoop box;
            QTimer poll;
            poll.callOnTimeout([&] {
                if (server.findChildren<QObject*>(QStringLiteral("copyDataConnection")).isEmpty()) {
                    connectionGoneWhileOpen = true;
                    box.quit();
                }
            });
            poll.start(10);
            QTimer::singleShot(10000, &box, &QEventLoop::quit);
            box.exec();
        }
        return platform::MsgResult::Ok;
    };
    ASSERT_TRUE(writeAll(client, QByteArray("tunedeck /nonexistent/broken.mp3\0", 33)));
    ASSERT_TRUE(testing_support::waitUntil([&] { return boxes == 1; }, 10000));
    EXPECT_TRUE(connectionGoneWhileOpen);
    EXPECT_EQ(errorTexts(), QStringList {"The device cannot open /nonexistent/broken.mp3"});

    // The player still serves: the next file plays.
    EXPECT_TRUE(send(player::copyDataSocketName(), "tunedeck /music/next.mp3"));
    EXPECT_EQ(media.played, QStringList {"/music/next.mp3"});
    EXPECT_TRUE(testing_support::waitUntil([&] { return server.openConnections() == 0; }));
}

TEST_F(CopyDataGuard, ConnectionsPastTheCapAreClosedAtOnceAndAFreedPlaceServesAgain)
{
    server.setIdleTimeout(10min);
    const QString name = player::copyDataSocketName();
    ASSERT_TRUE(server.start(name));
    // One at a time, each taken before the next, so the listen queue never fills.
    for (int i = 1; i <= player::CopyDataServer::kMaxConnections; ++i) {
        connectClient(name);
        ASSERT_TRUE(testing_support::waitUntil([&] { return server.openConnections() == i; }, 5000));
    }

    const int extra = connectClient(name);
    writeAll(extra, QByteArray("extra /e.mp3\0", 13));
    EXPECT_TRUE(testing_support::waitUntil([&] { return closedByServer(extra); }, 5000));
    EXPECT_EQ(server.openConnections(), player::CopyDataServer::kMaxConnections);

    ::close(clients.front());
    clients.erase(clients.begin());
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return server.openConnections() == player::CopyDataServer::kMaxConnections - 1; }, 5000));
    EXPECT_TRUE(send(name, "after /f.mp3"));
    EXPECT_EQ(received, QStringList {"after /f.mp3"});
}

TEST_F(CopyDataGuard, RunningOutOfDescriptorsDoesNotEndTheListener)
{
    const QString name = player::copyDataSocketName();
    ASSERT_TRUE(server.start(name));
    const int client = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(client, 0);
    clients.push_back(client);

    // Every descriptor in use: the lowest free number becomes the limit.
    rlimit before {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &before), 0);
    const int lowestFree = ::fcntl(client, F_DUPFD_CLOEXEC, 0);
    ASSERT_GE(lowestFree, 0);
    ::close(lowestFree);
    rlimit exhausted = before;
    exhausted.rlim_cur = rlim_t(lowestFree);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &exhausted), 0);
    const sockaddr_un address = addressOf(name);
    const int connected = ::connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    const bool failed = testing_support::waitUntil([&] { return server.acceptFailures() > 0; }, 5000);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &before), 0);
    ASSERT_EQ(connected, 0);
    ASSERT_TRUE(failed) << "the accept never ran out of descriptors";

    EXPECT_TRUE(server.listening());
    EXPECT_TRUE(QFileInfo::exists(name));
    // The connection that came meanwhile is taken once descriptors are free again.
    ASSERT_TRUE(writeAll(client, QByteArray("waited /w.mp3\0", 14)));
    EXPECT_TRUE(testing_support::waitUntil([&] { return answered(client); }, 5000));
    EXPECT_TRUE(send(name, "new /n.mp3"));
    EXPECT_EQ(received, (QStringList {"waited /w.mp3", "new /n.mp3"}));
}

} // namespace
