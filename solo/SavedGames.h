#pragma once
// The six saved-game slots: each a file in the current folder (in the user's data folder for an
// installed copy), saved in any state and loaded into the game, which then waits paused. No widgets: the slot
// commands show a failure, the window shows what a load left.
#include "platform/userfiles/UserFiles.h"
#include "solo/SaveFile.h"

#include <QString>
#include <array>
#include <cstddef>

namespace solo {

class CloseQuestion;
class SoloGame;

struct SaveSlot {
    const char* saveItem; // the save item's objectName
    const char* loadItem;
    const char* caption; // UTF-8, both items'
    const char* fileName;
};
inline constexpr std::array<SaveSlot, 6> SaveSlots {{
    {"SaveData1", "LoadData1", "档案一", "Save1.dat"},
    {"SaveData2", "LoadData2", "档案二", "Save2.dat"},
    {"SaveData3", "LoadData3", "档案三", "Save3.dat"},
    {"SaveData4", "LoadData4", "档案四", "Save4.dat"},
    {"SaveData5", "LoadData5", "档案五", "Save5.dat"},
    {"SaveDefaultItem", "LoadDefaultItem", "默认档案(&D)", "Default.dat"},
}};
// Ctrl+S and Ctrl+L; the menus set it apart.
inline constexpr std::size_t DefaultSaveSlot = 5;

// What a load did besides putting the record in.
struct LoadedGame {
    bool pausedByLoad = false; // the game was running (or had to be started) and is paused now
};

class SavedGames {
public:
    SavedGames(SoloGame& game, CloseQuestion& closeQuestion, const platform::UserFiles& userFiles);

    // Works in every state and changes none. Throws SaveFileError.
    void save(const QString& fileName) const;
    // Reads the file first: a slot that fails throws SaveFileError and leaves the game as it was.
    // The game then takes the record and ends paused; an idle one is started first (its falling
    // piece stays, over the loaded grid), which counts as a game begun.
    LoadedGame load(const QString& fileName);

private:
    SoloGame& game_;
    CloseQuestion& closeQuestion_;
    const platform::UserFiles& userFiles_;
};

} // namespace solo
