#include "player/CopyDataServer.h"

#include "player/SystemErrorText.h"

#include "platform/core/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTimer>
#include <QtEndian>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace player {

namespace {

// Out of descriptors the pending connection stays queued and would wake the listener at once
// again: it waits this long before trying once more.
constexpr int kAcceptRetryMs = 100;
constexpr int kBacklog = 16;

uid_t peerUser(int fd)
{
    ucred credentials {};
    socklen_t size = sizeof credentials;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 || size != sizeof credentials)
        return uid_t(-1);
    return credentials.uid;
}

bool inFallbackFolder(const QString& name)
{
    return QFileInfo(name).absolutePath() == fallbackSocketFolder();
}

// A socket address for the path, or false when the path does not fit.
bool socketAddress(const QString& name, sockaddr_un* address)
{
    const QByteArray path = QFile::encodeName(name);
    if (path.isEmpty() || size_t(path.size()) >= sizeof address->sun_path)
        return false;
    *address = {};
    address->sun_family = AF_UNIX;
    std::memcpy(address->sun_path, path.constData(), size_t(path.size()));
    return true;
}

enum class Probe { Answered, Nobody, Unknown };

// Whether a listener answers on the path. A full queue is a listener too.
Probe probe(const sockaddr_un& address)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return Probe::Unknown;
    const int result = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    const int error = result == 0 ? 0 : errno;
    ::close(fd);
    if (result == 0 || error == EAGAIN || error == EINPROGRESS)
        return Probe::Answered;
    if (error == ECONNREFUSED || error == ENOENT)
        return Probe::Nobody;
    return Probe::Unknown;
}

} // namespace

QString fallbackSocketFolder()
{
    return QDir::tempPath() + QStringLiteral("/tunedeck-%1").arg(::geteuid());
}

QString copyDataSocketName()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return runtime + QStringLiteral("/tunedeck-main-form");
    return fallbackSocketFolder() + QStringLiteral("/tunedeck-main-form");
}

void makePrivateFolder(const QString& folder)
{
    const QByteArray path = QFile::encodeName(folder);
    if (::mkdir(path.constData(), 0700) == 0) {
        ::chmod(path.constData(), 0700); // whatever the umask took away
    } else if (errno != EEXIST) {
        throw platform::Error(
            platform::withCause(QStringLiteral("无法创建文件夹 %1，其他程序暂时不能把文件交给播放器。"
                                               "请检查临时文件夹是否可写，然后重新启动播放器。")
                                    .arg(folder),
                systemErrorText(errno)));
    }
    struct stat status { };
    if (::lstat(path.constData(), &status) != 0)
        throw platform::Error(
            platform::withCause(QStringLiteral("无法读取文件夹 %1，其他程序暂时不能把文件交给播放器。"
                                               "请检查它的权限，然后重新启动播放器。")
                                    .arg(folder),
                systemErrorText(errno)));
    QString problem;
    if (!S_ISDIR(status.st_mode))
        problem = QStringLiteral("它不是文件夹");
    else if (status.st_uid != ::geteuid())
        problem = QStringLiteral("它属于用户 ID %1").arg(status.st_uid);
    else if ((status.st_mode & 07777) != 0700)
        problem
            = QStringLiteral("它的权限是 %1，不是 0700").arg(status.st_mode & 07777, 4, 8, QLatin1Char('0'));
    if (!problem.isEmpty())
        throw platform::Error(
            QStringLiteral("其他程序暂时不能把文件交给播放器：%1 不是只属于你的私有文件夹（%2）。"
                           "请删除它，或者设置环境变量 XDG_RUNTIME_DIR，然后重新启动播放器。")
                .arg(folder, problem));
}

QString copyDataPath(const QString& text)
{
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    return blank < 0 ? text : text.mid(blank + 1);
}

QByteArray commandMessage(const QByteArray& command)
{
    return kCommandStart + command + kCommandEnd;
}

bool CopyDataFramer::next(Message* message)
{
    const bool command = buffer_.startsWith(kCommandStart);
    const qsizetype end = buffer_.indexOf(command ? kCommandEnd : '\0');
    if (end < 0)
        return false;
    message->command = command;
    message->body = buffer_.mid(command ? 1 : 0, command ? end - 1 : end);
    buffer_.remove(0, end + 1);
    return true;
}

bool CopyDataFramer::overflowed() const
{
    return buffer_.size() > kMaxMessageBytes;
}

// One accepted connection: collects bytes up to each message's end, answers the message at once
// and leaves its handling to the server; dropped when idle too long, when the sender hangs up, or
// when it sends faster than it reads the answers.
class CopyDataConnection : public QObject {
public:
    CopyDataConnection(int fd, CopyDataServer* server)
        : QObject(server)
        , server_(server)
        , fd_(fd)
        , readable_(new QSocketNotifier(fd, QSocketNotifier::Read, this))
        , idleTimer_(new QTimer(this))
    {
        setObjectName(QStringLiteral("copyDataConnection"));
        idleTimer_->setSingleShot(true);
        idleTimer_->setInterval(server->idleTimeout_);
        connect(idleTimer_, &QTimer::timeout, this, &CopyDataConnection::drop);
        connect(readable_, &QSocketNotifier::activated, this, &CopyDataConnection::readAvailable);
        ++server_->openConnections_;
        idleTimer_->start();
    }
    ~CopyDataConnection() override
    {
        // Deleted with the server: the descriptor is all that is left to give back.
        if (!dropped_)
            ::close(fd_);
    }

private:
    void readAvailable()
    {
        char chunk[4096];
        while (!dropped_) {
            const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
            if (n > 0) {
                framer_.append(QByteArray(chunk, qsizetype(n)));
                answerMessages(); // at each chunk, so that an endless sender is cut off in time
            } else if (n < 0 && errno == EINTR) {
                continue;
            } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                return;
            } else {
                drop(); // hung up (what it sent before is handled) or failed
            }
        }
    }

    void answerMessages()
    {
        CopyDataFramer::Message message;
        bool answered = false;
        bool unanswerable = false;
        while (framer_.next(&message)) {
            // Nothing that can open a box runs under the socket's notifier: a box's nested loop
            // could delete this connection meanwhile. The server handles the message from the
            // event loop; the sender only waits for the result. A sender that has gone still
            // had its say.
            server_->handleLater(std::move(message));
            const quint32 result = qToLittleEndian<quint32>(0);
            unanswerable = unanswerable
                || ::send(fd_, &result, sizeof result, MSG_NOSIGNAL | MSG_DONTWAIT) != ssize_t(sizeof result);
            answered = true;
        }
        // Gone, not reading its answers, or past the size a message may have.
        if (unanswerable || framer_.overflowed())
            drop();
        else if (answered)
            idleTimer_->start();
    }

    void drop()
    {
        if (dropped_)
            return;
        dropped_ = true;
        idleTimer_->stop();
        readable_->setEnabled(false);
        --server_->openConnections_;
        ::close(fd_);
        deleteLater();
    }

    CopyDataServer* server_;
    const int fd_;
    QSocketNotifier* readable_;
    QTimer* idleTimer_;
    CopyDataFramer framer_;
    bool dropped_ = false;
};

CopyDataServer::CopyDataServer(QObject* parent)
    : QObject(parent)
    , acceptRetryTimer_(new QTimer(this))
    , acceptedUser_(::geteuid())
{
    acceptRetryTimer_->setSingleShot(true);
    acceptRetryTimer_->setInterval(kAcceptRetryMs);
    connect(acceptRetryTimer_, &QTimer::timeout, this, [this] {
        acceptNotifier_->setEnabled(true);
        acceptConnections();
    });
}

CopyDataServer::~CopyDataServer()
{
    stopListening();
}

bool CopyDataServer::listening() const
{
    return listenFd_ >= 0;
}

bool CopyDataServer::start(const QString& name)
{
    if (listening())
        return true;
    if (inFallbackFolder(name))
        makePrivateFolder(fallbackSocketFolder());
    sockaddr_un address;
    if (!socketAddress(name, &address))
        return false;
    // Binding over a live player's socket would take its name without a word: claim the name
    // only when nobody answers, and then remove the file a killed player left.
    if (probe(address) != Probe::Nobody)
        return false;
    ::unlink(address.sun_path);

    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
        || ::chmod(address.sun_path, 0600) != 0 || ::listen(fd, kBacklog) != 0) {
        ::close(fd);
        return false;
    }
    name_ = name;
    listenFd_ = fd;
    acceptNotifier_ = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(acceptNotifier_, &QSocketNotifier::activated, this, &CopyDataServer::acceptConnections);
    return true;
}

void CopyDataServer::stopListening()
{
    if (!listening())
        return;
    delete acceptNotifier_;
    acceptNotifier_ = nullptr;
    ::close(listenFd_);
    listenFd_ = -1;
    QFile::remove(name_);
}

void CopyDataServer::acceptConnections()
{
    for (;;) {
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK)
                return;
            // Out of descriptors, for one: keep the socket and listen again shortly.
            ++acceptFailures_;
            acceptNotifier_->setEnabled(false);
            acceptRetryTimer_->start();
            return;
        }
        // Texts from another user are never read; past the cap a connection is closed at once.
        if (openConnections_ >= kMaxConnections || peerUser(fd) != acceptedUser_) {
            ::close(fd);
            continue;
        }
        new CopyDataConnection(fd, this);
    }
}

void CopyDataServer::handleLater(CopyDataFramer::Message message)
{
    // Queued on the server, which outlives its connections; messages keep their order.
    QMetaObject::invokeMethod(
        this, [this, message = std::move(message)] { handle(message); }, Qt::QueuedConnection);
}

void CopyDataServer::handle(const CopyDataFramer::Message& message)
{
    if (!message.command) {
        if (onCopyData)
            onCopyData(message.body);
        return;
    }
    // Unknown commands are answered and otherwise ignored, so newer senders can try them.
    if (message.body == kRaiseCommand && onRaise)
        onRaise();
}

CopyDataClient::~CopyDataClient()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool CopyDataClient::connectTo(const QString& name, int timeoutMs)
{
    if (fd_ >= 0)
        return false;
    if (inFallbackFolder(name)) {
        try {
            makePrivateFolder(fallbackSocketFolder());
        } catch (const platform::Error&) {
            return false; // whoever listens there is not to be told our files
        }
    }
    sockaddr_un address;
    if (!socketAddress(name, &address))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // A blocking socket whose waits end after the time-out: connecting to a full queue, writing
    // into a full buffer and reading the answer alike.
    const timeval timeout {timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    int result;
    do
        result = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    while (result != 0 && errno == EINTR);
    if (result != 0 || peerUser(fd) != ::geteuid()) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

bool CopyDataClient::send(const QByteArray& message, int timeoutMs)
{
    if (fd_ < 0)
        return false;
    const timeval timeout {timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    ::setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    qsizetype done = 0;
    while (done < message.size()) {
        // A player that has gone away is an unanswered message, not a signal that ends us.
        const ssize_t n
            = ::send(fd_, message.constData() + done, size_t(message.size() - done), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    char answer[4];
    size_t got = 0;
    while (got < sizeof answer) {
        const ssize_t n = ::recv(fd_, answer + got, sizeof answer - got, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        got += size_t(n);
    }
    return true;
}

bool sendCopyData(const QString& name, const QByteArray& text, int timeoutMs)
{
    CopyDataClient client;
    if (!client.connectTo(name, timeoutMs))
        return false;
    QByteArray message = text;
    message.append('\0');
    return client.send(message, timeoutMs);
}

} // namespace player
