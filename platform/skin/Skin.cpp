/*
 * Turns skin descriptions into palettes, fonts and decoded images, and looks these up by section
 * name. A file is checked, read and parsed by readSkinFile, then handed to prepareSkin, which
 * decodes the pictures before building the palettes that tile them. Lookups return references or
 * pointers into the Skin's own maps, so callers must not keep them longer than the Skin.
 */
#include "platform/skin/Skin.h"

#include "platform/core/Error.h"
#include "platform/skin/Contrast.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace platform::skin {

namespace {

QColor colour(Rgb rgb)
{
    return QColor::fromRgb(QRgb(0xff000000u | rgb));
}

// The parameter t is the share of b: 0 gives a, 1 gives b. Black mixed towards white at 0.45 gives
// 0.45 in each channel. Alpha is not carried over, so the result is opaque.
QColor mix(const QColor& a, const QColor& b, double t)
{
    return QColor::fromRgbF(float(a.redF() * (1 - t) + b.redF() * t),
        float(a.greenF() * (1 - t) + b.greenF() * t), float(a.blueF() * (1 - t) + b.blueF() * t));
}

// A shade apart from the background: lighter on dark colours, darker on light ones.
QColor shade(const QColor& bg, double amount)
{
    return relativeLuminance(bg) < 0.18 ? mix(bg, Qt::white, amount) : mix(bg, Qt::black, amount);
}

QColor readableOn(const QColor& bg, const QColor& preferred)
{
    if (contrastRatio(preferred, bg) >= minimumTextContrast)
        return preferred;
    // One of the two always meets the minimum: on the hardest background, with luminance near
    // 0.179, black and white both reach about 4.58:1.
    return contrastRatio(Qt::black, bg) > contrastRatio(Qt::white, bg) ? QColor(Qt::black)
                                                                       : QColor(Qt::white);
}

QPalette buildPalette(const QString& name, const Section& s, const Section& window, const QImage* picture)
{
    // Looks in the section first, then in the window section, then takes the fallback, so a
    // section inherits whatever main colours it leaves out.
    auto pick = [&](std::optional<Rgb> Section::*member, QColor fallback) {
        if (s.*member)
            return colour(*(s.*member));
        if (window.*member)
            return colour(*(window.*member));
        return fallback;
    };
    const QColor bg = pick(&Section::background, Qt::white);
    const QColor fg = pick(&Section::text, Qt::black);
    const QColor selBg = pick(&Section::selectionBackground, QColor(0x2f, 0x5f, 0xa8));
    const QColor selFg = pick(&Section::selectionText, Qt::white);
    // From here on, missing colours are derived from this section's resolved colours and not taken
    // from the window section, so they suit a background the section sets for itself.
    const QColor disabled = s.disabledText ? colour(*s.disabledText) : mix(fg, bg, 0.45);
    const QColor border = s.border ? colour(*s.border) : mix(fg, bg, 0.6);
    const bool isButton = name == QLatin1String("button");
    const QColor handle = s.handle ? colour(*s.handle) : isButton ? bg : shade(bg, 0.18);
    const QColor accent = s.accent ? colour(*s.accent) : selBg;
    // An accent too faint to read as text on this background gives way to the text colour.
    const QColor link = contrastRatio(accent, bg) >= minimumTextContrast ? accent : fg;
    // Buttons and bars fill with their accent (focus, progress); text on it stays readable.
    const QColor highlight = isButton || name == QLatin1String("bar") ? accent : selBg;
    const QColor highlightText = readableOn(highlight, selFg);

    QPalette p;
    // All three groups start out the same, so a window losing focus keeps its colours.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Window, bg);
        p.setColor(group, QPalette::WindowText, fg);
        p.setColor(group, QPalette::Base, bg);
        p.setColor(group, QPalette::AlternateBase, shade(bg, 0.06));
        p.setColor(group, QPalette::Text, fg);
        p.setColor(group, QPalette::BrightText, selFg);
        p.setColor(group, QPalette::Button, handle);
        p.setColor(group, QPalette::ButtonText, fg);
        p.setColor(group, QPalette::Highlight, highlight);
        p.setColor(group, QPalette::HighlightedText, highlightText);
        p.setColor(group, QPalette::Light, mix(handle, Qt::white, 0.35));
        p.setColor(group, QPalette::Midlight, mix(handle, Qt::white, 0.15));
        p.setColor(group, QPalette::Mid, mix(border, bg, 0.3));
        p.setColor(group, QPalette::Dark, border);
        p.setColor(group, QPalette::Shadow, mix(border, Qt::black, 0.4));
        p.setColor(group, QPalette::Link, link);
        p.setColor(group, QPalette::LinkVisited, link);
        p.setColor(group, QPalette::ToolTipBase, bg);
        p.setColor(group, QPalette::ToolTipText, fg);
        p.setColor(group, QPalette::PlaceholderText, disabled);
    }
    // Has to follow the loop above, which gave the disabled group the normal text colour.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabled);
    // Only the Window role is tiled; Base keeps the flat background colour. The brush replaces the
    // colour set earlier, so this must come after the loop.
    if (picture) {
        const QBrush texture(*picture);
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            p.setBrush(group, QPalette::Window, texture);
    }
    return p;
}

QImage decodePicture(const QString& section, const QByteArray& png)
{
    QBuffer buffer;
    buffer.setData(png);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    reader.setAutoTransform(false);
    // The size is asked for before the pixels are decoded, so an oversized picture is refused
    // without allocating its full image. A side of exactly maxPictureSide is accepted.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > maxPictureSide || size.height() > maxPictureSide)
        throw Error(QStringLiteral("节 [%1] 的图片没有可用的尺寸").arg(section));
    QImage image = reader.read();
    if (image.isNull())
        throw Error(QStringLiteral("节 [%1] 的图片无法读取：%2").arg(section, reader.errorString()));
    // Premultiplied ARGB is a format Qt's raster painter handles quickly, and it gives all
    // pictures the same layout.
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

const QPalette& Skin::palette(const QString& section, qreal ratio) const
{
    if (ratio > 1) {
        const auto dense = densePalettes.find(section);
        if (dense != densePalettes.end())
            return dense->second;
    }
    const auto it = palettes.find(section);
    // The ratio is passed on, so an unknown section can still get the window's dense palette. The
    // recursion ends because prepareSkin always stores a palette for the window; a Skin filled in
    // any other way needs one too.
    return it != palettes.end() ? it->second : palette(QStringLiteral("window"), ratio);
}

// Null means the section names no font; unlike palette, there is no fallback to the window.
const QFont* Skin::font(const QString& section) const
{
    const auto it = fonts.find(section);
    return it != fonts.end() ? &it->second : nullptr;
}

const QImage* Skin::picture(const QString& section, qreal ratio) const
{
    if (ratio > 1) {
        const auto dense = densePictures.find(section);
        if (dense != densePictures.end())
            return &dense->second;
    }
    const auto it = pictures.find(section);
    return it != pictures.end() ? &it->second : nullptr;
}

Skin prepareSkin(Description description)
{
    Skin skin;
    // The window section is required: at throws std::out_of_range without it. The reference points
    // into description, which must stay intact until the palettes are built.
    const Section& window = description.sections.at(QStringLiteral("window"));
    for (const auto& [name, section] : description.sections) {
        if (!section.picture.isEmpty())
            skin.pictures[name] = decodePicture(name, section.picture);
        if (!section.picture2x.isEmpty()) {
            QImage dense = decodePicture(name, section.picture2x);
            const auto one = skin.pictures.find(name);
            // A dense picture needs a plain one of exactly half its size: 100x40 goes with 200x80,
            // while 200x81 is refused.
            if (one == skin.pictures.end() || dense.size() != one->second.size() * 2)
                throw Error(QStringLiteral("节 [%1] 的 picture.2x 不是 picture 的两倍大小").arg(name));
            // With this ratio a 200x80 image covers 100x40 logical pixels, the same area as the
            // plain picture.
            dense.setDevicePixelRatio(2);
            skin.densePictures[name] = std::move(dense);
        }
        if (section.font) {
            QFont font;
            font.setFamilies({section.font->family});
            font.setPixelSize(section.font->pixelSize);
            skin.fonts[name] = font;
        }
    }
    for (const auto& [name, section] : description.sections) {
        // A button's picture is drawn as its face, not tiled behind it.
        const QImage* texture = name == QLatin1String("button") ? nullptr : skin.picture(name);
        skin.palettes[name] = buildPalette(name, section, window, texture);
        // Without a dense picture this lookup returns the plain one, so comparing the two pointers
        // shows whether a separate dense palette is needed.
        const QImage* dense = name == QLatin1String("button") ? nullptr : skin.picture(name, 2);
        if (dense && dense != texture)
            skin.densePalettes[name] = buildPalette(name, section, window, dense);
    }
    // A kind the description leaves out gets a palette from an empty section: its main colours
    // come from the window, but the window's picture is not tiled.
    for (const char* kind : kindNames) {
        const QString name = QString::fromLatin1(kind);
        if (!skin.palettes.count(name))
            skin.palettes[name] = buildPalette(name, Section {}, window, nullptr);
    }
    // Moved only now, because window and the loops' sections refer into description.
    skin.description = std::move(description);
    return skin;
}

std::optional<Skin> readSkinFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return std::nullopt;
    const QString shown = QDir::toNativeSeparators(info.absoluteFilePath());
    auto broken = [&](const QString& why) {
        return Error(QStringLiteral(
            "皮肤文件“%1”无法使用：%2。当前的皮肤保持不变；请修正这个文件，或选择另一个皮肤文件。")
                         .arg(shown, why));
    };
    QFile file(path);
    // A directory passes the existence check, so it is turned away here.
    if (!info.isFile())
        throw broken(QStringLiteral("无法读取这个文件"));
    if (!file.open(QIODevice::ReadOnly))
        throw Error(withCause(broken(QStringLiteral("无法读取这个文件")).text(), file.errorString()));
    if (file.size() > maxFileBytes)
        throw broken(QStringLiteral("文件大于 %1 字节").arg(maxFileBytes));
    // The limit on the read still holds if the file grows after its size was checked.
    const QByteArray bytes = file.read(maxFileBytes + 1);
    // Parsing and picture errors do not know the path, so they are wrapped in the message that
    // names the file. Exceptions of other types pass through unchanged.
    try {
        Skin skin = prepareSkin(parseSkinFile(bytes));
        skin.sourceFile = info.absoluteFilePath();
        return skin;
    } catch (const Error& e) {
        throw broken(e.text());
    }
}

} // namespace platform::skin
