#include "player/PlaybackTimers.h"

#include "platform/timer/Timer.h"

namespace player {

namespace {
platform::Timer* makeTimer(QObject* parent, const char* name, int interval, bool enabled)
{
    auto* timer = new platform::Timer(parent, interval, enabled);
    timer->setObjectName(QLatin1String(name));
    return timer;
}
} // namespace

PlaybackTimers::PlaybackTimers(Transport& transport, PositionBar bar, QObject* parent)
    : QObject(parent)
    , autoAdvanceTimer(makeTimer(this, "Timer1", 1000, true))
    , playTimeTimer(makeTimer(this, "Timer2", 1000, true))
    , positionPollTimer(makeTimer(this, "Timer5", 10, true))
    , loopPlayTimer(makeTimer(this, "Timer6", 100, false))
    , transport_(transport)
    , media_(transport.media())
    , bar_(bar)
{
    autoAdvanceTimer->onTimer = [this] { autoAdvanceTick(); };
    playTimeTimer->onTimer = [this] { playTimeTick(); };
    positionPollTimer->onTimer = [this] { positionTick(); };
    loopPlayTimer->onTimer = [this] { loopPlayTick(); };
    pollMaySleep_ = media_.listenForPlayStart([this] { positionPollTimer->wake(); });
}

PlaybackTimers::~PlaybackTimers()
{
    if (pollMaySleep_)
        media_.listenForPlayStart(nullptr);
}

void PlaybackTimers::setLoopPlay(bool on)
{
    loopPlay_ = on;
    autoAdvanceTimer->setEnabled(!on);
    loopPlayTimer->setEnabled(on);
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
}

void PlaybackTimers::loopPlayTick()
{
    transport_.loopPlayTick();
}

void PlaybackTimers::playTimeTick()
{
    if (const auto text = transport_.playTimeTick(); text && showPlayTime)
        showPlayTime(*text);
}

void PlaybackTimers::positionTick()
{
    if (const auto left = transport_.thumbTick(bar_)) {
        if (moveThumb)
            moveThumb(*left);
    } else if (pollMaySleep_ && media_.Mode() != MediaMode::Playing) {
        positionPollTimer->sleep(); // until the device says it plays again
    }
}

} // namespace player
