// game.ini from anywhere: reading never fails, writing the settings it gave changes nothing that
// reads differently (and twice is once), and changed values read back as written.
#include "fuzz/FuzzCheck.h"
#include "solo/SettingsFile.h"

#include <cstddef>
#include <cstdint>

using namespace solo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray ini(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const SoloSettings read = readSettings(ini);

    const QByteArray same = withSettings(ini, read);
    FUZZ_CHECK(readSettings(same) == read);
    FUZZ_CHECK(withSettings(same, read) == same);

    SoloSettings changed = read;
    changed.musicPath = "C:\\Music\\主题 1.mid";
    changed.fullScreen = !read.fullScreen;
    changed.soundEffects = !read.soundEffects;
    changed.playfieldColor = read.playfieldColor ^ 0xFF00FF00u;
    changed.keys.left = read.keys.left ^ 0x55;
    changed.keys.drop = 13;
    changed.width = int(std::uint32_t(read.width) + 7u);
    changed.height = -1;
    const QByteArray written = withSettings(ini, changed);
    FUZZ_CHECK(readSettings(written) == changed);
    FUZZ_CHECK(withSettings(written, changed) == written);
    return 0;
}
