#pragma once
// The media device: a media-player control over a GStreamer decoding pipeline that reads the
// file through a descriptor we opened and checked ourselves. One file open at a time.
#include "platform/media/MediaMode.h"
#include "platform/media/TrackTags.h"

#include <QObject>
#include <QString>
#include <memory>

namespace platform {

class MediaDevice : public QObject {
    Q_OBJECT
public:
    explicit MediaDevice(QObject* parent = nullptr);
    ~MediaDevice() override;

    QString fileName() const;
    void setFileName(const QString& path);

    // Closes any open device, opens the current file and waits until it is ready (stopped at 0).
    // Throws Error with the device's own text; no device is open afterwards.
    void Open();
    void Close(); // silent when nothing is open
    void Play(); // from the current position; at the end, from the start
    void Stop(); // the position stays
    void PauseToggle(); // playing: pause; paused: resume (or play); otherwise nothing
    void Seek(qint64 ms); // then stopped there; outside the track throws Error
    MediaMode Mode() const; // NoMode when nothing is open
    qint64 Position() const; // ms; cheap
    qint64 Length() const; // ms; cheap
    bool isOpen() const;
    // The device kind chosen from the extension ("MPEGVideo", "WaveAudio", "Sequencer"...) while open.
    QString deviceKind() const;
    // What the open file's own tags say, as far as they have been read; empty while none is open.
    TrackTags tags() const;

signals:
    // Playback ended (stopped at its end) or was interrupted; on the GUI thread.
    void notify();
    // The tags changed: read while opening, or met later in the stream. From the event loop, after
    // the call that opened the file.
    void tagsChanged();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace platform
