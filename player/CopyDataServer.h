#pragma once
// The stand-in for handing the main window a file through its "Main Form Handle" and a
// copy-data message: a per-user local socket under a well-known name. A client writes a
// zero-terminated code-page-936 text; the player answers each text with a 32-bit result (0).
#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QLocalServer;
class QLocalSocket;

namespace player {

// The socket's well-known path: $XDG_RUNTIME_DIR/tunedeck-main-form, or
// <temp>/tunedeck-main-form-<uid> where no runtime folder is set.
QString copyDataSocketName();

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

class CopyDataServer : public QObject {
    Q_OBJECT
public:
    explicit CopyDataServer(QObject* parent = nullptr);
    ~CopyDataServer() override;

    // Claims the name unless a running player answers on it; removes a socket left by a player
    // that was killed. Returns whether this process now serves the name.
    bool start(const QString& name);
    bool listening() const;

    // Called with each received text (without its terminator).
    std::function<void(const QByteArray& text)> onCopyData;
    // Called for the raise command.
    std::function<void()> onRaise;

    // Texts without a terminator longer than this are refused and the connection dropped.
    static constexpr qsizetype kMaxTextBytes = 1 << 20;

private:
    void acceptConnections();
    void readFrom(QLocalSocket* socket);
    void runCommand(const QByteArray& command);

    QLocalServer* server_;
};

// One connection to a running player.
class CopyDataClient {
public:
    CopyDataClient();
    ~CopyDataClient();
    CopyDataClient(const CopyDataClient&) = delete;
    CopyDataClient& operator=(const CopyDataClient&) = delete;

    // Whether a player took the connection.
    bool connectTo(const QString& name, int timeoutMs);
    // Sends a whole message (a text with its zero byte, or a command) and waits for its answer.
    bool send(const QByteArray& message, int timeoutMs);

private:
    std::unique_ptr<QLocalSocket> socket_;
};

// A client: sends one text and waits for the answer. Returns false when no player answers.
bool sendCopyData(const QString& name, const QByteArray& text, int timeoutMs = 5000);

} // namespace player
