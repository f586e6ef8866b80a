#include "duel/Cues.h"

#include <QtGlobal>

// Outside any namespace, as the resource initialiser requires.
static void initCueResources()
{
    Q_INIT_RESOURCE(duel_cues);
}

namespace duel {

QString CueResource(TDuelCue cue)
{
    switch (cue) {
    case TDuelCue::Stop:
        return QStringLiteral(":/cues/STOP.wav");
    case TDuelCue::Succ:
        return QStringLiteral(":/cues/SUCC.wav");
    case TDuelCue::Fail:
        return QStringLiteral(":/cues/FAIL.wav");
    case TDuelCue::Up:
        return QStringLiteral(":/cues/UP.wav");
    case TDuelCue::Great:
        return QStringLiteral(":/cues/GREAT.wav");
    }
    return {};
}

void InitDuelResources()
{
    static const bool done = [] {
        initCueResources();
        return true;
    }();
    (void)done;
}

} // namespace duel
