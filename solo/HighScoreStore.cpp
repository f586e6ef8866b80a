/*
 * Keeps the high scores in the registry, one value per name and per score. The three public calls
 * hand their work to withKey, which opens the key, runs the work, closes the key and collects the
 * store's notice on success and on failure alike. Work reports trouble by throwing
 * platform::Error, and must do so inside withKey for the notice to be attached.
 */
#include "solo/HighScoreStore.h"

#include "platform/core/Error.h"
#include "platform/registry/Registry.h"

#include <optional>

namespace solo {

namespace {

const QString KeyPath = QStringLiteral("Software\\Pinewick");
const QString Marker = QStringLiteral("Pinewick");

QString nameValue(int place)
{
    return QStringLiteral("Name%1").arg(place);
}

QString scoreValue(int place)
{
    return QStringLiteral("Score%1").arg(place);
}

// Runs the work on the open key, closes it, and hands back what the store did on its own; an
// error takes that notice along as its cause.
template<class Work> std::optional<platform::Error> withKey(Work&& work)
{
    // Each call has its own registry object, so no open key is shared between calls.
    platform::Registry registry(platform::RegistryRoot::LocalMachine);
    try {
        registry.OpenKey(KeyPath, true);
        work(registry);
    } catch (const platform::Error& e) {
        // Closing comes before the notice is fetched, on this path as on the successful one.
        registry.CloseKey();
        const std::optional<platform::Error> notice = registry.takeStoreNotice();
        // The work's own error stays the one reported; the notice is only added to its text as the
        // cause.
        throw notice ? platform::Error(platform::withCause(e.text(), notice->text())) : e;
    }
    registry.CloseKey();
    return registry.takeStoreNotice();
}

// ResetHighScores, into the key its caller opened.
void resetHighScores(platform::Registry& registry)
{
    registry.WriteString(Marker, QStringLiteral("true"));
    // A default-constructed entry supplies the name and score, so the stored defaults follow
    // ScoreEntry.
    const ScoreEntry anonymous;
    for (int place = 1; place <= HighScorePlaces; ++place) {
        registry.WriteString(nameValue(place), QString::fromStdString(anonymous.name));
        registry.WriteInteger(scoreValue(place), anonymous.score);
    }
}

} // namespace

std::optional<platform::Error> initHighScores()
{
    return withKey([](platform::Registry& registry) {
        // A missing marker reads as empty text, so one test covers both a first start and an
        // emptied marker; any other text leaves the stored scores alone.
        if (registry.ReadString(Marker).isEmpty())
            resetHighScores(registry);
    });
}

std::optional<platform::Error> loadHighScores(HighScoreTable& table)
{
    return withKey([&table](platform::Registry& registry) {
        std::optional<platform::Error> failure;
        // Holds an error back so that the remaining values are still read. If Score2 and Score4
        // both fail, the other eight values are loaded and the error of Score2 is kept.
        const auto tryRead = [&failure](auto read) {
            try {
                read();
            } catch (const platform::Error& e) {
                if (!failure)
                    failure = e;
            }
        };
        for (int place = 1; place <= HighScorePlaces; ++place)
            tryRead([&] {
                table.entries[std::size_t(place - 1)].name
                    = registry.ReadString(nameValue(place)).toStdString();
            });
        for (int place = 1; place <= HighScorePlaces; ++place)
            tryRead([&] {
                table.entries[std::size_t(place - 1)].score = registry.ReadInteger(scoreValue(place));
            });
        // Thrown only after both loops, yet still within the work, so that withKey closes the key
        // and adds its notice.
        if (failure)
            throw *failure;
    });
}

std::optional<platform::Error> saveHighScores(const HighScoreTable& table)
{
    // Unlike loading, saving stops at the first error: if Score2 fails, the five names and Score1
    // are already written, and Score3 to Score5 are not attempted.
    return withKey([&table](platform::Registry& registry) {
        for (int place = 1; place <= HighScorePlaces; ++place)
            registry.WriteString(
                nameValue(place), QString::fromStdString(table.entries[std::size_t(place - 1)].name));
        for (int place = 1; place <= HighScorePlaces; ++place)
            registry.WriteInteger(scoreValue(place), table.entries[std::size_t(place - 1)].score);
    });
}

} // namespace solo
