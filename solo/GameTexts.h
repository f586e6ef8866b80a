#pragma once
// What the game says to the player, in UTF-8. The tables are chosen by level: levels 1..4 have
// their own line, every other value (5 and up, or below 1) the last one.
#include <string>

namespace solo::texts {

extern const char* const Caption;
extern const char* const ScorePrefix;
extern const char* const Welcome;
extern const char* const GameStarted;
extern const char* const Paused;
extern const char* const Continued;
extern const char* const DesignMessage;
extern const char* const Usage;

extern const char* const GameOverCaption;
extern const char* const GameOverPrefix;
extern const char* const ReplayCaption;
extern const char* const ReplayQuestion;
extern const char* const CloseCaption;
extern const char* const CloseQuestion;
extern const char* const FarewellCaption;
extern const char* const Farewell;
extern const char* const NoMusicCaption;
extern const char* const NoMusic;

extern const char* const LoadedScorePrefix;
extern const char* const SaveErrorCaption;
extern const char* const SaveFailed;
extern const char* const SaveMissingPrefix;
extern const char* const SaveMissingSuffix;
extern const char* const LoadFailed;

const char* LevelUpText(int level);
const char* GameOverText(int level);
const char* ReplayText(int level);
// The level-up line: the level's text, the level number and "关！".
std::string LevelUpMessage(int level);

extern const char* const MemoText;

} // namespace solo::texts
