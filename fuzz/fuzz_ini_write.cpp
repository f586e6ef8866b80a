// The INI file layer on a fuzzed file: typed reads, then writes through the atomic file writer.
#include "fuzz/FuzzCheck.h"
#include "platform/core/Error.h"
#include "platform/ini/ProfileIni.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

// Puts the input bytes in game.ini, reads three settings through IniFile, writes the same values
// back and checks that the number and the flag still read the same. The folder is static, so all
// runs in a process share one path and each run must replace the file before reading it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Each write syncs the file to disk: a memory-backed folder keeps the runs fast.
    static QTemporaryDir dir(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
            ? QStringLiteral("/dev/shm/fuzz_ini_write-XXXXXX")
            : QString());
    const QString path = dir.filePath(QStringLiteral("game.ini"));
    {
        // Truncating drops what the previous run left; the block's end closes the file, so the
        // bytes are flushed before ini reads them.
        QFile f(path);
        FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    }
    platform::IniFile ini(path);
    const int leftKey = ini.ReadInteger(QStringLiteral("Setting"), QStringLiteral("LeftKey"), 37);
    const bool sound = ini.ReadBool(QStringLiteral("Setting"), QStringLiteral("SoundOpen"), true);
    const QString music
        = ini.ReadString(QStringLiteral("Setting"), QStringLiteral("DefaultMusic"), "game.mid");
    // The result is dropped: the call only has to survive arbitrary text.
    platform::parseProfileInteger(music, 0);

    ini.WriteInteger(QStringLiteral("Setting"), QStringLiteral("LeftKey"), leftKey);
    ini.WriteBool(QStringLiteral("Setting"), QStringLiteral("SoundOpen"), sound);
    ini.WriteString(QStringLiteral("Setting"), QStringLiteral("DefaultMusic"), music);
    FUZZ_CHECK(ini.ReadInteger(QStringLiteral("Setting"), QStringLiteral("LeftKey"), 0) == leftKey);
    // The fallback is the opposite of the expected value, so a lost write cannot pass as a
    // default.
    FUZZ_CHECK(ini.ReadBool(QStringLiteral("Setting"), QStringLiteral("SoundOpen"), !sound) == sound);
    return 0;
}
