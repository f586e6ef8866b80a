#pragma once
// The stand-in for handing the main window a file through its "Main Form Handle" and a
// copy-data message: a per-user local socket under a well-known name. A client writes a
// zero-terminated code-page-936 text; the player answers each text at once with a 32-bit result
// (0) and handles it afterwards, from its event loop.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <chrono>
#include <functional>
#include <sys/types.h>

class QSocketNotifier;
class QTimer;

namespace player {

// The socket's well-known path: $XDG_RUNTIME_DIR/tunedeck-main-form, or
// <temp>/tunedeck-<uid>/tunedeck-main-form where no runtime folder is set.
QString copyDataSocketName();
// The private folder of the socket where no runtime folder is set: <temp>/tunedeck-<uid>.
QString fallbackSocketFolder();
// Creates the folder with mode 0700 when it is missing. Throws Error when it exists and is not a
// folder (a symbolic link is not) owned by this user with mode 0700: anyone who could write to it
// could put their own socket there.
void makePrivateFolder(const QString& folder);

// The file path a copy-data text carries: everything after its first blank, or the whole text.
QString copyDataPath(const QString& text);

// A message that starts with this byte is a command to the player, ended by a line feed rather
// than a zero byte: a player that predates commands keeps waiting for a zero byte that never comes,
// and drops the bytes with the connection, so sending one to it does no harm.
inline constexpr char kCommandStart = '\x1b';
inline constexpr char kCommandEnd = '\n';
// Brings the running player's window to the front.
inline constexpr const char* kRaiseCommand = "raise";
// The bytes that send a command.
QByteArray commandMessage(const QByteArray& command);

// Splits the bytes of one connection into messages: a text ends at a zero byte, a command (its
// first byte kCommandStart) at kCommandEnd.
class CopyDataFramer {
public:
    struct Message {
        bool command = false;
        QByteArray body; // without the command byte and the end
    };
    // Texts without an end longer than this are refused.
    static constexpr qsizetype kMaxMessageBytes = 1 << 20;

    void append(const QByteArray& bytes) { buffer_ += bytes; }
    // Takes the next complete message off the front, or returns false.
    bool next(Message* message);
    // More than kMaxMessageBytes are waiting for their end: the connection is to be dropped.
    bool overflowed() const;

private:
    QByteArray buffer_;
};

class CopyDataConnection;

class CopyDataServer : public QObject {
    Q_OBJECT
public:
    explicit CopyDataServer(QObject* parent = nullptr);
    ~CopyDataServer() override;

    // Claims the name unless a running player answers on it; removes a socket left by a player
    // that was killed. Returns whether this process now serves the name. Throws Error when the
    // name lies in the fallback folder and that folder is not private.
    bool start(const QString& name);
    bool listening() const;

    // Called from the event loop with each received text (without its terminator), once the
    // sender has its answer; in the order the texts came.
    std::function<void(const QByteArray& text)> onCopyData;
    // Called for the raise command, in order with the texts.
    std::function<void()> onRaise;

    // Texts without a terminator longer than this are refused and the connection dropped.
    static constexpr qsizetype kMaxTextBytes = CopyDataFramer::kMaxMessageBytes;
    // More connections than this at once are closed as soon as they arrive.
    static constexpr int kMaxConnections = 32;
    // A connection that has not completed a message for this long is dropped.
    static constexpr std::chrono::milliseconds kIdleTimeout {5000};

    void setIdleTimeout(std::chrono::milliseconds timeout) { idleTimeout_ = timeout; }
    // Connections are taken only from this user (this process's own unless told otherwise).
    void acceptOnlyUser(uid_t user) { acceptedUser_ = user; }
    int openConnections() const { return openConnections_; }
    // How often taking a connection failed (for example out of descriptors); listening goes on.
    int acceptFailures() const { return acceptFailures_; }

private:
    friend class CopyDataConnection;
    void acceptConnections();
    void handleLater(CopyDataFramer::Message message);
    void handle(const CopyDataFramer::Message& message);
    void connectionClosed();
    void stopListening();

    QString name_;
    int listenFd_ = -1;
    QSocketNotifier* acceptNotifier_ = nullptr;
    QTimer* acceptRetryTimer_;
    std::chrono::milliseconds idleTimeout_ = kIdleTimeout;
    uid_t acceptedUser_;
    int openConnections_ = 0;
    int acceptFailures_ = 0;
};

// One connection to a running player. Plain system calls: a second start uses it before it has
// an application object, an event loop or any window.
class CopyDataClient {
public:
    CopyDataClient() = default;
    ~CopyDataClient();
    CopyDataClient(const CopyDataClient&) = delete;
    CopyDataClient& operator=(const CopyDataClient&) = delete;

    // Whether a player of this user took the connection.
    bool connectTo(const QString& name, int timeoutMs);
    // Sends a whole message (a text with its zero byte, or a command) and waits for its answer.
    bool send(const QByteArray& message, int timeoutMs);

private:
    int fd_ = -1;
};

// A client: sends one text and waits for the answer. Returns false when no player answers.
bool sendCopyData(const QString& name, const QByteArray& text, int timeoutMs = 5000);

} // namespace player
