#pragma once
// The skin the user chose, kept in "skin.ini" (section "vesk", key "皮肤") in the program folder,
// or in the user's settings folder for an installed copy, and the "更改皮肤" command that chooses it.
#include <QString>
#include <functional>

namespace platform::skin {
class SkinEngine;
}

namespace player {

class SkinChoiceStore {
public:
    explicit SkinChoiceStore(QString folder);
    QString iniFile() const { return iniFile_; }
    // The full path of the last skin chosen; empty when none was.
    QString lastSkinFile() const;
    // Writes at once; throws platform::Error when the file cannot be written.
    void rememberSkinFile(const QString& fullPath);

private:
    QString iniFile_;
};

// Asks for a skin file: the filter "皮肤文件|*.skn" and the starting folder "skins" in the
// current folder; returns the chosen path, empty when the user cancelled.
using SkinFileQuestion = std::function<QString(const QString& filter, const QString& startFolder)>;

// "更改皮肤": ask; when a file was chosen, apply it and record its full path. Skinning is on
// afterwards in every case. A skin that cannot be used throws platform::Error (the current skin
// stays and "skin.ini" keeps the previous choice).
void changeSkin(platform::skin::SkinEngine& engine, SkinChoiceStore& store, const SkinFileQuestion& ask);

// At start: the recorded skin, when there is one and its file exists; otherwise the built-in
// skin stays. A recorded skin that is broken throws platform::Error.
void restoreChosenSkin(platform::skin::SkinEngine& engine, const SkinChoiceStore& store);

} // namespace player
