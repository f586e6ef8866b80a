#include "player/PlaybackTimers.h"

#include "platform/timer/Timer.h"

#include <QMetaObject>
#include <QPointer>
#include <algorithm>
#include <limits>

namespace player {

namespace {
platform::Timer* makeTimer(QObject* parent, const char* name, int interval, bool enabled)
{
    auto* timer = new platform::Timer(parent, interval, enabled);
    timer->setObjectName(QLatin1String(name));
    return timer;
}

constexpr int kPollFloorMs = 10;
constexpr int kLongestPreciseMs = 20;

// Without an open device, or paused, no tick of the one-second and loop timers can do anything,
// and only a transport command changes that.
bool idle(MediaMode mode)
{
    return mode == MediaMode::NoMode || mode == MediaMode::Paused;
}
} // namespace

int pollIntervalFor(qint64 ms)
{
    if (ms <= kLongestPreciseMs)
        return int(std::max<qint64>(ms, kPollFloorMs));
    return int(std::min<qint64>(ms * 20 / 21, std::numeric_limits<int>::max()));
}

PlaybackTimers::PlaybackTimers(Transport& transport, PositionBar bar, QObject* parent)
    : QObject(parent)
    , autoAdvanceTimer(makeTimer(this, "Timer1", 1000, true))
    , playTimeTimer(makeTimer(this, "Timer2", 1000, true))
    , positionPollTimer(makeTimer(this, "Timer5", kPollFloorMs, true))
    , loopPlayTimer(makeTimer(this, "Timer6", 100, false))
    , transport_(transport)
    , media_(transport.media())
    , bar_(bar)
{
    autoAdvanceTimer->onTimer = [this] { autoAdvanceTick(); };
    playTimeTimer->onTimer = [this] { playTimeTick(); };
    positionPollTimer->onTimer = [this] { positionTick(); };
    loopPlayTimer->onTimer = [this] { loopPlayTick(); };
    // The transport may go first when the player closes.
    transport_.afterCommand = [self = QPointer<PlaybackTimers>(this)] {
        if (self)
            self->followDevice();
    };
    // Every command goes through the transport; the device's own word is a second way to hear of
    // a start.
    listening_ = media_.listenForPlayStart([this] { followDevice(); });
    lookAtDevice();
}

PlaybackTimers::~PlaybackTimers()
{
    if (listening_)
        media_.listenForPlayStart(nullptr);
}

void PlaybackTimers::setLoopPlay(bool on)
{
    loopPlay_ = on;
    autoAdvanceTimer->setEnabled(!on);
    loopPlayTimer->setEnabled(on);
    restIfIdle(autoAdvanceTimer);
    restIfIdle(loopPlayTimer);
    if (loopPlayChanged)
        loopPlayChanged(on);
}

void PlaybackTimers::toggleLoopPlay()
{
    setLoopPlay(!loopPlay_);
}

void PlaybackTimers::autoAdvanceTick()
{
    transport_.autoAdvanceTick();
    restIfIdle(autoAdvanceTimer);
}

void PlaybackTimers::loopPlayTick()
{
    transport_.loopPlayTick();
    restIfIdle(loopPlayTimer);
}

void PlaybackTimers::playTimeTick()
{
    if (const auto text = transport_.playTimeTick(); text && showPlayTime)
        showPlayTime(*text);
    restIfIdle(playTimeTimer);
}

void PlaybackTimers::positionTick()
{
    if (!barSeen_ || media_.Mode() != MediaMode::Playing) {
        positionPollTimer->sleep(); // until a command, a start, or the bar is seen again
        return;
    }
    const qint64 position = media_.Position();
    const ThumbPlace place = bar_.thumbPlace(position, media_.Length());
    if (place.left && moveThumb)
        moveThumb(*place.left);
    if (place.movesAt)
        pollIn(*place.movesAt - position);
    else
        positionPollTimer->sleep(); // it stays put to the end of the track
}

void PlaybackTimers::setBarSeen(bool seen)
{
    if (seen == barSeen_)
        return;
    barSeen_ = seen;
    if (seen)
        followDevice();
    else
        positionPollTimer->sleep();
}

void PlaybackTimers::followDevice()
{
    // Several commands in one handler (loop play starts every marked entry) need one look.
    if (followPending_)
        return;
    followPending_ = true;
    QMetaObject::invokeMethod(
        this, [this] { lookAtDevice(); }, Qt::QueuedConnection);
}

void PlaybackTimers::lookAtDevice()
{
    followPending_ = false;
    const bool nothingToDo = idle(media_.Mode());
    for (platform::Timer* timer : {autoAdvanceTimer, playTimeTimer, loopPlayTimer}) {
        if (nothingToDo)
            timer->sleep();
        else
            timer->wake(); // an awake timer keeps its beat
    }
    positionTick();
}

void PlaybackTimers::restIfIdle(platform::Timer* timer)
{
    if (idle(media_.Mode()))
        timer->sleep();
}

void PlaybackTimers::pollIn(qint64 ms)
{
    // A fresh countdown from now, also when the interval is the one the timer already has.
    platform::Timer& poll = *positionPollTimer;
    poll.sleep();
    poll.setInterval(pollIntervalFor(ms));
    poll.wake();
}

} // namespace player
