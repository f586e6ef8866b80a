#pragma once
// A skin ready to apply: the parsed file turned into palettes, fonts and decoded pictures.
// Everything that can fail happens while preparing, so applying a prepared skin cannot fail.
#include "platform/skin/SkinFormat.h"

#include <QFont>
#include <QImage>
#include <QPalette>
#include <map>
#include <optional>

namespace platform::skin {

// The kinds of control a skin's sections colour; any other section is a role that a widget
// asks for with the dynamic property "skinRole".
inline constexpr const char* kindNames[] = {"window", "menu", "button", "edit", "list", "panel", "bar"};

struct Skin {
    Description description;
    QString sourceFile; // empty for the built-in skin
    std::map<QString, QPalette> palettes; // one per section
    std::map<QString, QFont> fonts; // sections that name a font
    std::map<QString, QImage> pictures; // sections that carry a picture
    // Sections that carry a picture for dense screens too: the picture (its device pixel ratio
    // 2), and the palette whose background is tiled with it.
    std::map<QString, QImage> densePictures;
    std::map<QString, QPalette> densePalettes;

    // The section's palette, or the window's when the skin has no such section; at a device
    // pixel ratio above 1 the one tiled with the dense picture, when there is one.
    const QPalette& palette(const QString& section, qreal ratio = 1) const;
    const QFont* font(const QString& section) const;
    // The section's picture, at a ratio above 1 the dense one when there is one.
    const QImage* picture(const QString& section, qreal ratio = 1) const;
};

// Decodes the pictures and builds the palettes; throws platform::Error when a picture is broken.
Skin prepareSkin(Description description);

// Reads, parses and prepares a `.skn` file. A file that does not exist gives nullopt; one that
// cannot be used throws platform::Error naming the file and the fault.
std::optional<Skin> readSkinFile(const QString& path);

// The skin built into the program, active from the start.
const Skin& builtInSkin();
QByteArray builtInSkinText();

} // namespace platform::skin
