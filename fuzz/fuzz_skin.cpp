// Skin files on any bytes: the reader either refuses with a message or gives a skin within its
// limits (a file only when it is whole, and then as its text), and preparing it (pictures
// decoded, palettes built) either refuses or gives every kind.
#include "fuzz/FuzzCheck.h"
#include "platform/core/Error.h"
#include "platform/skin/Skin.h"
#include "platform/skin/SkinFormat.h"

#include <QGuiApplication>
#include <cstddef>
#include <cstdint>
#include <optional>

using namespace platform::skin;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Fonts and palettes want a GUI application; no window is ever shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // A file is a text that is also whole: whatever the file reader takes, the text reader takes
    // the same way.
    std::optional<Description> file;
    try {
        file = parseSkinFile(bytes);
    } catch (const platform::Error& e) {
        FUZZ_CHECK(!e.text().isEmpty());
    }
    Description d;
    try {
        d = parseSkinText(bytes);
    } catch (const platform::Error& e) {
        FUZZ_CHECK(!e.text().isEmpty() && !file);
        return 0;
    }
    FUZZ_CHECK(!file || *file == d);
    FUZZ_CHECK(!d.name.isEmpty() && d.name.size() <= 64);
    FUZZ_CHECK(int(d.sections.size()) <= maxSections);
    const auto window = d.sections.find(QStringLiteral("window"));
    FUZZ_CHECK(window != d.sections.end() && window->second.background && window->second.text);
    for (const auto& [name, section] : d.sections) {
        FUZZ_CHECK(!name.isEmpty() && name.size() <= 32);
        if (!section.picture.isEmpty()) {
            FUZZ_CHECK(section.picture.size() <= maxPictureBytes);
            const auto side = pngSize(section.picture);
            FUZZ_CHECK(side && side->first <= maxPictureSide && side->second <= maxPictureSide);
        }
        if (!section.picture2x.isEmpty()) {
            // Only beside a picture, at twice its width and height.
            const auto one = pngSize(section.picture), two = pngSize(section.picture2x);
            FUZZ_CHECK(one && two && two->first == 2 * one->first && two->second == 2 * one->second);
        }
        if (section.font)
            FUZZ_CHECK(section.font->pixelSize >= 6 && section.font->pixelSize <= 72);
    }

    try {
        const Skin skin = prepareSkin(d);
        for (const char* kind : kindNames)
            FUZZ_CHECK(skin.palettes.count(QString::fromLatin1(kind)) == 1);
        for (const auto& [name, picture] : skin.pictures)
            FUZZ_CHECK(
                !picture.isNull() && picture.width() <= maxPictureSide && picture.height() <= maxPictureSide);
        for (const auto& [name, dense] : skin.densePictures)
            FUZZ_CHECK(dense.devicePixelRatio() == 2 && dense.size() == skin.pictures.at(name).size() * 2);
    } catch (const platform::Error& e) {
        FUZZ_CHECK(!e.text().isEmpty());
    }
    return 0;
}
