#pragma once
// The style a skin is applied through: Fusion, with a palette (and font) per kind of control set
// as each widget is polished, and the skin's button picture drawn as the face of push and tool
// buttons. A widget whose "tag" property is 99 keeps the look the program had before any skin.
// Where the skin has pictures for dense screens, faces and tiled backgrounds take them on screens
// of a device pixel ratio above 1, and a window that moves between such screens follows.
#include "platform/skin/Skin.h"

#include <QProxyStyle>
#include <memory>

namespace platform::skin {

class SkinStyle : public QProxyStyle {
    Q_OBJECT
public:
    SkinStyle(std::shared_ptr<const Skin> skin, QPalette plainPalette, QFont plainFont);

    QPalette standardPalette() const override;
    void polish(QWidget* widget) override;
    void unpolish(QWidget* widget) override;
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
        const QWidget* widget = nullptr) const override;

    // The menu bar's extension arrows are drawn here: Qt's own come from picture files, and the
    // first picture file read loads every image format plug-in (a menu bar asks at creation).
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
        const QWidget* widget = nullptr) const override;

    const Skin& skin() const { return *skin_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Gives the window's skinned widgets the palettes of the ratio its screen has now.
    void followRatio(QWidget* window) const;

    std::shared_ptr<const Skin> skin_;
    QPalette plainPalette_;
    QFont plainFont_;
};

// The skin section that colours a widget: its "skinRole" when the skin has that section,
// otherwise its kind ("window" for everything without one of its own).
QString sectionFor(const QWidget* widget, const Skin& skin);
// Tag 99 keeps a control unskinned.
bool isUnskinned(const QWidget* widget);

} // namespace platform::skin
