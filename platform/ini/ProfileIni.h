#pragma once
// Private-profile INI files with the classic Windows rules, on the file's raw bytes.
// Reads open the file each time; each write rewrites the file atomically at once.
#include <QString>

namespace platform {

// GetPrivateProfileString: the value, or the default with its trailing spaces removed.
QString readProfileString(
    const QString& file, const QString& section, const QString& key, const QString& defaultValue);
// WritePrivateProfileString; throws Error("Unable to write to <file>", the reason on the next line).
// A line break in a name or value ends it there, so a written value can never add lines of its own.
void writeProfileString(
    const QString& file, const QString& section, const QString& key, const QString& value);

// The typed wrapper the programs use (integers decimal or $/0x hex, Booleans as integers).
class IniFile {
public:
    explicit IniFile(QString fileName)
        : fileName_(std::move(fileName))
    {
    }
    const QString& fileName() const { return fileName_; }

    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    int ReadInteger(const QString& section, const QString& key, int def) const;
    bool ReadBool(const QString& section, const QString& key, bool def) const;
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);
    void WriteBool(const QString& section, const QString& key, bool value);

private:
    QString fileName_;
};

// The integer rule on its own: decimal with optional sign, or up to 8 hex digits after
// "$", "0x", "0X", "x" or "X", wrapping to signed 32 bits; anything else gives def.
int parseProfileInteger(const QString& text, int def);

} // namespace platform
