#pragma once
// Where the files a user changes live. A portable program folder keeps them where the programs
// have always kept them: the program folder and the current folder. A program folder laid out by
// `cmake --install` (and so by the package) carries the marker file "installed": no user may
// write there and every user of the machine shares it, so each user's files live in that user's
// XDG folders instead, under "tunedeck/", seeded on first use from the copies the program folder
// ships. Only the marker decides: a read-only portable folder stays portable and reports its
// failed writes as it always did.
#include <QByteArray>
#include <QString>
#include <optional>

namespace platform {

inline constexpr const char* kInstalledMarker = "installed";

// What the user's folders are taken from; tests hand in their own.
struct UserEnvironment {
    QString home; // $HOME
    QString dataHome; // $XDG_DATA_HOME as set; empty or relative: ~/.local/share
    QString configHome; // $XDG_CONFIG_HOME as set; empty or relative: ~/.config

    static UserEnvironment ofProcess();
};

enum class UserFileKind {
    Settings, // $XDG_CONFIG_HOME/tunedeck/: skin.ini, game.ini
    Data, // $XDG_DATA_HOME/tunedeck/: the playlist, saved games, language files
};

class UserFiles {
public:
    // programFolder: with a trailing separator.
    UserFiles(QString programFolder, const UserEnvironment& environment);

    bool installed() const { return installed_; }
    const QString& programFolder() const { return programFolder_; }

    // The folder a file of this kind lives in. Portable: portableFolder exactly as given (an
    // empty one keeps names relative to the current folder). Installed: the user's folder for the
    // kind, with a trailing separator, whatever portableFolder is.
    QString folder(UserFileKind kind, const QString& portableFolder) const;
    QString folder(UserFileKind kind) const { return folder(kind, programFolder_); }

    // Installed only (portable: nothing): makes the user's folder for the kind. Throws Error
    // naming the folder, with the system's reason.
    void makeFolder(UserFileKind kind) const;
    // Installed only: makes the user's folder for the file `name` (relative, possibly in a
    // subfolder) and, when the user has no such file yet and the program folder ships one,
    // copies it in, atomically. Throws Error naming the folder or file that could not be made,
    // read or written.
    void seed(UserFileKind kind, const QString& name) const;
    // The bytes of the copy of `name` the program folder ships; nullopt when there is none.
    // Throws Error naming the file when it is there but cannot be read.
    std::optional<QByteArray> shippedCopy(const QString& name) const;

private:
    QString programFolder_;
    bool installed_;
    QString dataFolder_;
    QString settingsFolder_;
};

} // namespace platform
