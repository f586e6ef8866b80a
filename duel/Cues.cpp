/*
 * Maps each cue to the path of its embedded wave and registers those resources once, however often
 * registration is requested.
 */
#include "duel/Cues.h"

#include <QtGlobal>

// Outside any namespace, as the resource initialiser requires.
static void initCueResources()
{
    Q_INIT_RESOURCE(duel_cues);
}

namespace duel {

QString cueResource(DuelCue cue)
{
    switch (cue) {
    case DuelCue::Landing:
        return QStringLiteral(":/cues/STOP.wav");
    case DuelCue::RowRemoved:
        return QStringLiteral(":/cues/SUCC.wav");
    case DuelCue::GarbageSent:
        return QStringLiteral(":/cues/FAIL.wav");
    case DuelCue::FourRowsSent:
        return QStringLiteral(":/cues/UP.wav");
    case DuelCue::Outcome:
        return QStringLiteral(":/cues/GREAT.wav");
    }
    // Reached only by a value outside the enumerators; gives a null string.
    return {};
}

void initDuelResources()
{
    // The static local runs the lambda on the first call only.
    static const bool done = [] {
        initCueResources();
        return true;
    }();
    (void)done;
}

} // namespace duel
