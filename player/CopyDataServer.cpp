#include "player/CopyDataServer.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QtEndian>
#include <unistd.h>

namespace player {

namespace {
constexpr int kProbeTimeoutMs = 1000;
const char* const kBufferProperty = "copyDataBuffer";
} // namespace

QString copyDataSocketName()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return runtime + QStringLiteral("/tunedeck-main-form");
    return QDir::tempPath() + QStringLiteral("/tunedeck-main-form-%1").arg(::getuid());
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

CopyDataServer::CopyDataServer(QObject* parent)
    : QObject(parent)
    , server_(new QLocalServer(this))
{
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &CopyDataServer::acceptConnections);
}

CopyDataServer::~CopyDataServer() = default;

bool CopyDataServer::listening() const
{
    return server_->isListening();
}

bool CopyDataServer::start(const QString& name)
{
    // listen() with the user-only option replaces a live server's socket without a word, so
    // ask first whether someone answers, and only claim the name when nobody does.
    QLocalSocket probe;
    probe.connectToServer(name);
    if (probe.waitForConnected(kProbeTimeoutMs)) {
        probe.disconnectFromServer();
        return false;
    }
    const auto error = probe.error();
    if (error != QLocalSocket::ServerNotFoundError && error != QLocalSocket::ConnectionRefusedError)
        return false;
    QLocalServer::removeServer(name); // a socket file left by a player that was killed
    return server_->listen(name);
}

void CopyDataServer::acceptConnections()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (socket->bytesAvailable() > 0)
            readFrom(socket);
    }
}

void CopyDataServer::readFrom(QLocalSocket* socket)
{
    QPointer<QLocalSocket> guard(socket);
    socket->setProperty(kBufferProperty, socket->property(kBufferProperty).toByteArray() + socket->readAll());
    for (;;) {
        // The buffer lives on the socket, so a handler that opens a message box (and with it a
        // nested event loop reading the same socket again) finds it consistent.
        QByteArray buffer = guard->property(kBufferProperty).toByteArray();
        const bool command = buffer.startsWith(kCommandStart);
        const qsizetype end = buffer.indexOf(command ? kCommandEnd : '\0');
        if (end < 0) {
            if (buffer.size() > kMaxTextBytes) {
                guard->setProperty(kBufferProperty, QByteArray());
                guard->abort();
            }
            return;
        }
        const QByteArray message = buffer.left(end);
        guard->setProperty(kBufferProperty, buffer.mid(end + 1));
        if (command)
            runCommand(message.mid(1));
        else if (onCopyData)
            onCopyData(message);
        if (!guard)
            return;
        // The message's result, sent once the handler has run, as the sender waits for it.
        const quint32 result = qToLittleEndian<quint32>(0);
        guard->write(reinterpret_cast<const char*>(&result), sizeof result);
        guard->flush();
    }
}

void CopyDataServer::runCommand(const QByteArray& command)
{
    // Unknown commands are answered and otherwise ignored, so newer senders can try them.
    if (command == kRaiseCommand && onRaise)
        onRaise();
}

CopyDataClient::CopyDataClient()
    : socket_(std::make_unique<QLocalSocket>())
{
}

CopyDataClient::~CopyDataClient() = default;

bool CopyDataClient::connectTo(const QString& name, int timeoutMs)
{
    socket_->connectToServer(name);
    return socket_->waitForConnected(timeoutMs);
}

bool CopyDataClient::send(const QByteArray& message, int timeoutMs)
{
    if (socket_->state() != QLocalSocket::ConnectedState)
        return false;
    socket_->write(message);
    if (!socket_->waitForBytesWritten(timeoutMs))
        return false;
    while (socket_->bytesAvailable() < 4)
        if (!socket_->waitForReadyRead(timeoutMs))
            return false;
    socket_->read(4);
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
