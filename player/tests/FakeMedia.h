#pragma once
// A scripted media device: the transport's commands and ticks can be followed step by step.
#include "player/MediaControl.h"

#include "platform/core/Error.h"

#include <QSet>
#include <QStringList>
#include <functional>

namespace player_test {

using player::MediaMode;

class FakeMedia : public player::MediaControl {
public:
    QString file;
    bool open = false;
    MediaMode mode = MediaMode::NoMode;
    qint64 position = 0;
    qint64 length = 60000;
    QStringList opened; // each successful open, in order
    QStringList played; // the file of each Play, in order
    QSet<QString> unplayable; // files whose open fails
    QList<qint64> seeks;
    bool announcesPlayStart = false; // the real device does; set before the listener is made
    std::function<void()> playStarted;
    std::function<void()> opening; // called as each open begins

    QString fileName() const override { return file; }
    void setFileName(const QString& path) override { file = path; }
    void Open() override
    {
        if (opening)
            opening();
        Close();
        if (unplayable.contains(file))
            throw platform::Error(QStringLiteral("The device cannot open ") + file);
        open = true;
        mode = MediaMode::Stopped;
        position = 0;
        opened << file;
    }
    void Close() override
    {
        open = false;
        mode = MediaMode::NoMode;
    }
    void Play() override
    {
        needOpen();
        if (position >= length)
            position = 0;
        mode = MediaMode::Playing;
        played << file;
        announce();
    }
    void Stop() override
    {
        needOpen();
        mode = MediaMode::Stopped;
    }
    void PauseToggle() override
    {
        needOpen();
        if (mode == MediaMode::Playing)
            mode = MediaMode::Paused;
        else if (mode == MediaMode::Paused) {
            mode = MediaMode::Playing;
            announce();
        }
    }
    void Seek(qint64 ms) override
    {
        needOpen();
        seeks << ms;
        if (ms < 0 || ms > length)
            throw platform::Error(QStringLiteral("seek out of range"));
        position = ms;
        mode = MediaMode::Stopped;
    }
    MediaMode Mode() const override { return mode; }
    qint64 Position() const override { return position; }
    qint64 Length() const override
    {
        if (!open)
            throw platform::Error(QStringLiteral("No MCI device open"));
        return length;
    }

    bool listenForPlayStart(std::function<void()> listener) override
    {
        playStarted = std::move(listener);
        return announcesPlayStart;
    }

    // The track plays to its end.
    void finish()
    {
        position = length;
        mode = MediaMode::Stopped;
    }

private:
    void announce()
    {
        if (announcesPlayStart && playStarted)
            playStarted();
    }

    void needOpen() const
    {
        if (!open)
            throw platform::Error(QStringLiteral("No MCI device open"));
    }
};

} // namespace player_test
