/*
 * Implements the test client: it sends method calls over its own bus connection and collects the
 * signals that come back. The constructor subscribes to PropertiesChanged and Seeked, and the two
 * slots append to the public vectors that tests read. Property reads and writes are ordinary calls
 * on the standard Properties interface, so all of them pass through call. signalsFlushed uses a
 * volume change as a marker behind earlier signals.
 */
#include "BusClient.h"
#include "FakePlayer.h"

#include "player/mpris/MprisService.h"

#include "platform/testing/TestSupport.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <atomic>

namespace mpris_test {

namespace {
constexpr int kCallTimeoutMs = 10000;
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

// connectToBus returns the existing connection when a name is already in use, so each client needs
// a new name to get a connection of its own.
QString nextConnectionName()
{
    static std::atomic<int> count {0};
    return QStringLiteral("mpris-test-client-%1").arg(++count);
}
} // namespace

// Qt leaves a nested map packed in a QDBusArgument, on which toMap would give an empty map; a
// value that is already a map passes through toMap.
QVariantMap asMap(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<QDBusArgument>())
        return qdbus_cast<QVariantMap>(value.value<QDBusArgument>());
    return value.toMap();
}

BusClient::BusClient(QString service)
    : service_(std::move(service))
    , connectionName_(nextConnectionName())
    , connection_(QDBusConnection::connectToBus(QDBusConnection::SessionBus, connectionName_))
{
    const QString path = player::mpris::kObjectPath;
    connection_.connect(service_, path, kProperties, QStringLiteral("PropertiesChanged"), this,
        SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
    connection_.connect(
        service_, path, playerInterface(), QStringLiteral("Seeked"), this, SLOT(seeked(qlonglong)));
    // A round trip, so the daemon holds both match rules before the test goes on.
    hasOwner(service_);
}

BusClient::~BusClient()
{
    // This only removes the name from Qt's list; the connection closes once connection_, the last
    // reference, is gone too.
    QDBusConnection::disconnectFromBus(connectionName_);
}

QString BusClient::playerInterface()
{
    return player::mpris::kPlayerInterface;
}

QDBusMessage BusClient::call(const QString& interface, const QString& method, const QVariantList& arguments)
{
    QDBusMessage message
        = QDBusMessage::createMethodCall(service_, player::mpris::kObjectPath, interface, method);
    message.setArguments(arguments);
    // Waited for by spinning events rather than in a nested event loop, which a close step's
    // QCoreApplication::exit() would end at once for the rest of the test program.
    const QDBusPendingCall pending = connection_.asyncCall(message, kCallTimeoutMs);
    // Waits one second longer than the call's own timeout, so a silent service shows up as the
    // bus's error reply. A call still unfinished after that gives an invalid message, which get
    // and getAll turn into an empty result.
    testing_support::waitUntil([&] { return pending.isFinished(); }, kCallTimeoutMs + 1000);
    return pending.reply();
}

QDBusMessage BusClient::callPlayer(const QString& method, const QVariantList& arguments)
{
    return call(playerInterface(), method, arguments);
}

QVariant BusClient::get(const QString& interface, const QString& property)
{
    const QDBusMessage reply = call(kProperties, QStringLiteral("Get"), {interface, property});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return reply.arguments().first().value<QDBusVariant>().variant();
}

QVariantMap BusClient::getAll(const QString& interface)
{
    const QDBusMessage reply = call(kProperties, QStringLiteral("GetAll"), {interface});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return asMap(reply.arguments().first());
}

QDBusMessage BusClient::setPlayer(const QString& property, const QVariant& value)
{
    // Set takes its value as a D-Bus variant, so it is wrapped; a bare value would be sent with
    // the wrong signature.
    return call(kProperties, QStringLiteral("Set"),
        {playerInterface(), property, QVariant::fromValue(QDBusVariant(value))});
}

bool BusClient::hasOwner(const QString& name)
{
    // Blocking is fine here, because the daemon answers and not the service living in this thread.
    // A failed query reads as false.
    return connection_.interface()->isServiceRegistered(name).value();
}

void BusClient::propertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList&)
{
    if (interface == playerInterface())
        playerChanges.push_back(changed);
}

void BusClient::seeked(qlonglong position)
{
    seeks.push_back(position);
}

bool signalsFlushed(FakePlayer& player, player::mpris::MprisService& service, BusClient& client)
{
    // The remainder keeps the marker in 0..99 and always different from the value before: 99
    // becomes 0 and 100 becomes 1. Both sides divide by 100.0, so the doubles can be compared
    // exactly.
    player.state.volume = (player.state.volume + 1) % 100;
    const double marker = player.state.volume / 100.0;
    service.refresh();
    return testing_support::waitUntil([&] {
        return !client.playerChanges.empty()
            && client.playerChanges.back().value(QStringLiteral("Volume")).toDouble() == marker;
    });
}

} // namespace mpris_test
