#pragma once
// The `.skn` skin file: INI-style UTF-8 text ending with an [end] line (see docs/skins.md). Parsing needs
// only QtCore, so the fuzz build can run it on any bytes.
#include <QByteArray>
#include <QString>
#include <map>
#include <optional>

namespace platform::skin {

using Rgb = quint32; // 0xRRGGBB

struct FontSpec {
    QString family;
    int pixelSize = 0;
    bool operator==(const FontSpec&) const = default;
};

// The colours, font and picture of one kind of control (or of a named role).
struct Section {
    std::optional<Rgb> background;
    std::optional<Rgb> text;
    std::optional<Rgb> selectionBackground;
    std::optional<Rgb> selectionText;
    std::optional<Rgb> disabledText;
    std::optional<Rgb> border;
    std::optional<Rgb> handle;
    std::optional<Rgb> accent;
    std::optional<FontSpec> font;
    QByteArray picture; // PNG bytes, empty when none
    QByteArray picture2x; // the same picture at twice the width and height, for dense screens
    bool operator==(const Section&) const = default;
};

struct Description {
    QString name;
    QString author;
    QString about;
    std::map<QString, Section> sections; // by section name: a kind of control or a role
    bool operator==(const Description&) const = default;
};

// Limits that keep a hostile file from costing much: whole file, one picture's PNG bytes, sides.
constexpr qsizetype maxFileBytes = 4 * 1024 * 1024;
constexpr qsizetype maxPictureBytes = 1024 * 1024;
constexpr int maxPictureSide = 1024;
constexpr int maxSections = 32;

// Parses a skin text; throws platform::Error with "第 N 行：..." describing the first fault. The
// closing [end] line is optional here: this is for texts built into a program.
Description parseSkinText(const QByteArray& bytes);
// Parses a skin file, which is whole or refused: its last line (comments and blank lines aside) is
// [end], so a file cut short anywhere is refused rather than applied in part.
Description parseSkinFile(const QByteArray& bytes);

// Width and height from a PNG's header, without decoding it; nullopt when it is no PNG.
std::optional<std::pair<int, int>> pngSize(const QByteArray& png);

} // namespace platform::skin
