#pragma once
// A media-player client on a connection of its own, so every call and signal travels through the
// bus daemon as a desktop's would. Calls wait while processing events, so the service in this
// same thread can answer.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <vector>

namespace player::mpris {
class MprisService;
}

namespace mpris_test {

struct FakePlayer;
class BusClient;

// Waits until every signal `service` sent so far has reached `client`: changes the player's volume
// once more and waits for that change, which arrives last. False when it does not come.
bool signalsFlushed(FakePlayer& player, player::mpris::MprisService& service, BusClient& client);

// A property value as the bus delivers it, with nested maps (Metadata) unpacked.
QVariantMap asMap(const QVariant& value);

class BusClient : public QObject {
    Q_OBJECT
public:
    explicit BusClient(QString service);
    ~BusClient() override;

    QDBusMessage call(const QString& interface, const QString& method, const QVariantList& arguments = {});
    QDBusMessage callPlayer(const QString& method, const QVariantList& arguments = {});
    QVariant get(const QString& interface, const QString& property);
    QVariant getPlayer(const QString& property) { return get(playerInterface(), property); }
    QVariantMap getAll(const QString& interface);
    QDBusMessage setPlayer(const QString& property, const QVariant& value);
    // Whether a bus name has an owner now.
    bool hasOwner(const QString& name);

    static QString playerInterface();

    std::vector<QVariantMap> playerChanges; // PropertiesChanged of the Player interface, in order
    std::vector<qlonglong> seeks; // Seeked positions, in order

private slots:
    void propertiesChanged(
        const QString& interface, const QVariantMap& changed, const QStringList& invalidated);
    void seeked(qlonglong position);

private:
    QString service_;
    QString connectionName_;
    QDBusConnection connection_;
};

} // namespace mpris_test
