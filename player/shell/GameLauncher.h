#pragma once
// "休闲游戏" -> "Stackora": starts a game by its bare file name, taken in the current folder.
// Nothing is passed and nothing comes back; a missing game does nothing and says nothing.
#include <QString>
#include <functional>

namespace player {

class GameLauncher {
public:
    // Starts a detached process with no arguments; returns whether it started. The default one
    // inherits only the standard input, output and error of the player, no other descriptor.
    using Starter = std::function<bool(const QString& program)>;

    // `folder` empty: the process's current folder at the moment of each start.
    explicit GameLauncher(QString folder = {}, Starter starter = {});

    void startDuelGame(); // "双人": brickduel
    void startSoloGame(); // "单人": bricksolo
    // Returns whether a game process was started.
    bool start(const QString& bareName);

private:
    QString folder_;
    Starter starter_;
};

} // namespace player
