#pragma once
// A player behind the hooks that writes down every command it is given, in order, and keeps the
// little state the service reads.
#include "player/mpris/MprisHooks.h"

#include "platform/core/Error.h"

#include <QStringList>

namespace mpris_test {

using platform::MediaMode;

struct FakePlayer {
    player::mpris::PlayerState state;
    qint64 position = 0;
    QStringList commands; // "play", "seekTo 15000", "volume 30", ...
    QString failing; // a command that throws, as the transport does without an open device

    void record(const QString& command)
    {
        commands << command;
        if (command == failing)
            throw platform::Error(QStringLiteral("No MCI device open"));
    }

    player::mpris::MprisHooks hooks()
    {
        player::mpris::MprisHooks h;
        h.state = [this] { return state; };
        h.positionMs = [this] { return position; };
        for (auto [hook, name] : {std::pair {&h.raise, "raise"}, {&h.quit, "quit"}, {&h.play, "play"},
                 {&h.pauseToggle, "pauseToggle"}, {&h.stop, "stop"}, {&h.next, "next"},
                 {&h.previous, "previous"}})
            *hook = [this, name = QString::fromLatin1(name)] { record(name); };
        h.seekTo = [this](qint64 ms) {
            record(QStringLiteral("seekTo %1").arg(ms));
            position = ms;
        };
        h.openFile = [this](const QString& path) { record(QStringLiteral("open ") + path); };
        h.setVolume = [this](int percent) {
            record(QStringLiteral("volume %1").arg(percent));
            state.volume = percent;
        };
        return h;
    }

    void playing(const QString& file, qint64 lengthMs, qint64 at = 0)
    {
        state.mode = MediaMode::Playing;
        state.file = file;
        state.title = file.section(QLatin1Char('/'), -1);
        state.lengthMs = lengthMs;
        position = at;
    }
};

} // namespace mpris_test
