#pragma once
// The style a skin is applied through: Fusion, with a palette (and font) per kind of control set
// as each widget is polished, and the skin's button picture drawn as the face of push and tool
// buttons. A widget whose "tag" property is 99 keeps the look the program had before any skin.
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

    const Skin& skin() const { return *skin_; }

private:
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
