#include "platform/skin/SkinStyle.h"

#include "platform/gdi/RatioPicture.h"
#include "platform/skin/Contrast.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDockWidget>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QStatusBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

namespace platform::skin {

namespace {

// What polish changed, kept on the widget so that unpolish can give it back.
const char* const savedPalette = "skinSavedPalette";
const char* const savedOwnPalette = "skinSavedOwnPalette";
const char* const savedAutoFill = "skinSavedAutoFill";
const char* const savedFont = "skinSavedFont";
const char* const savedOwnFont = "skinSavedOwnFont";

QString kindOf(const QWidget* w)
{
    if (qobject_cast<const QMenu*>(w) || qobject_cast<const QMenuBar*>(w))
        return QStringLiteral("menu");
    if (qobject_cast<const QPushButton*>(w) || qobject_cast<const QToolButton*>(w))
        return QStringLiteral("button");
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
        || qobject_cast<const QComboBox*>(w) || qobject_cast<const QTextEdit*>(w)
        || qobject_cast<const QPlainTextEdit*>(w))
        return QStringLiteral("edit");
    if (qobject_cast<const QAbstractItemView*>(w))
        return QStringLiteral("list");
    if (qobject_cast<const QScrollBar*>(w) || qobject_cast<const QSlider*>(w)
        || qobject_cast<const QProgressBar*>(w))
        return QStringLiteral("bar");
    if (qobject_cast<const QGroupBox*>(w) || qobject_cast<const QToolBar*>(w)
        || qobject_cast<const QStatusBar*>(w) || qobject_cast<const QTabWidget*>(w)
        || qobject_cast<const QDockWidget*>(w))
        return QStringLiteral("panel");
    auto* frame = qobject_cast<const QFrame*>(w);
    if (frame && !qobject_cast<const QLabel*>(w) && frame->frameShape() != QFrame::NoFrame
        && !frame->inherits("QAbstractScrollArea"))
        return QStringLiteral("panel");
    return QStringLiteral("window");
}

void save(QWidget* w, const char* name, const QVariant& value)
{
    if (!w->property(name).isValid())
        w->setProperty(name, value);
}

void setPaletteKept(QWidget* w, const QPalette& palette)
{
    save(w, savedOwnPalette, w->testAttribute(Qt::WA_SetPalette));
    save(w, savedPalette, w->palette());
    w->setPalette(palette);
}

void setFontKept(QWidget* w, const QFont& font)
{
    save(w, savedOwnFont, w->testAttribute(Qt::WA_SetFont));
    save(w, savedFont, w->font());
    w->setFont(font);
}

// The application's palette may leave roles unset; a control tagged 99 must not inherit the
// skin's colours through them.
QPalette everyRoleSet(const QPalette& source)
{
    QPalette p;
    for (int g = 0; g < QPalette::NColorGroups; ++g)
        for (int r = 0; r < QPalette::NColorRoles; ++r) {
            const auto group = QPalette::ColorGroup(g);
            const auto role = QPalette::ColorRole(r);
            if (role != QPalette::NoRole)
                p.setBrush(group, role, source.brush(group, role));
        }
    return p;
}

// Fusion outlines a check box in a darker shade of the window colour, which fades out where the
// window colour is as dark as the box (a list's check boxes on black): the box is then outlined
// in its text colour, so that an empty box can still be seen.
void outlineFadedCheckBox(const QStyleOption* option, QPainter* painter)
{
    const QColor base = option->palette.color(QPalette::Base);
    const QColor fusionOutline = option->palette.color(QPalette::Window).darker(140).lighter(110);
    if (contrastRatio(fusionOutline, base) >= 3.0)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->translate(0.5, 0.5);
    painter->setPen(option->palette.color(QPalette::Text));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
    painter->restore();
}

// The same for a button whose face is as dark as the window around it: it takes the skin's
// border colour.
void outlineFadedButton(const QStyleOption* option, QPainter* painter)
{
    const QColor face = option->palette.color(QPalette::Button);
    const QColor fusionOutline = option->palette.color(QPalette::Window).darker(140);
    if (contrastRatio(fusionOutline, face) >= 1.5)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->translate(0.5, 0.5);
    painter->setPen(option->palette.color(QPalette::Dark));
    painter->setBrush(Qt::NoBrush);
    painter->drawRoundedRect(QRectF(option->rect.adjusted(0, 0, -1, -1)), 2, 2);
    painter->restore();
}

// Fusion frames a drop-down menu in a darker shade of the menu's own colour, which is no frame at
// all on a black menu, so the menu melts into the window behind it: the frame then takes the
// skin's border colour.
void outlineFadedMenu(const QStyleOption* option, QPainter* painter)
{
    const QColor background = option->palette.color(QPalette::Window);
    const QColor fusionOutline = background.darker(160);
    if (contrastRatio(fusionOutline, background) >= 3.0)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(option->palette.color(QPalette::Dark));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
    painter->restore();
}

} // namespace

bool isUnskinned(const QWidget* widget)
{
    return widget && widget->property("tag").toInt() == 99;
}

QString sectionFor(const QWidget* widget, const Skin& skin)
{
    const QString role = widget->property("skinRole").toString();
    if (!role.isEmpty() && skin.description.sections.count(role))
        return role;
    return kindOf(widget);
}

SkinStyle::SkinStyle(std::shared_ptr<const Skin> skin, QPalette plainPalette, QFont plainFont)
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    , skin_(std::move(skin))
    , plainPalette_(everyRoleSet(plainPalette))
    , plainFont_(std::move(plainFont))
{
}

QIcon SkinStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    const bool horizontal = icon == SP_ToolBarHorizontalExtensionButton;
    if (!horizontal && icon != SP_ToolBarVerticalExtensionButton)
        return QProxyStyle::standardIcon(icon, option, widget);
    const QColor ink = (widget ? widget->palette() : standardPalette()).color(QPalette::ButtonText);
    // A double chevron pointing along the bar: right for a horizontal one, down for a vertical.
    return iconAtRatios(QSize(16, 16), [&](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(ink, 1.5));
        if (!horizontal) {
            painter.translate(16, 0);
            painter.rotate(90);
        }
        for (const qreal x : {4.0, 8.5}) {
            const QPointF chevron[] = {{x, 4.5}, {x + 3.5, 8.0}, {x, 11.5}};
            painter.drawPolyline(chevron, 3);
        }
    });
}

QPalette SkinStyle::standardPalette() const
{
    return skin_->palette(QStringLiteral("window"));
}

void SkinStyle::polish(QWidget* w)
{
    QProxyStyle::polish(w);
    if (isUnskinned(w)) {
        setPaletteKept(w, plainPalette_);
        if (!w->testAttribute(Qt::WA_SetFont))
            setFontKept(w, plainFont_);
        return;
    }
    if (w->isWindow() && !skin_->densePalettes.empty())
        w->installEventFilter(this);
    const QString section = sectionFor(w, *skin_);
    const bool ownSection = skin_->description.sections.count(section) > 0;
    // Windows take their palette here too: a running application's palette change does not
    // always reach windows that already exist.
    if (section != QLatin1String("window") || w->isWindow() || w->property("skinRole").isValid()) {
        setPaletteKept(w, skin_->palette(section, w->devicePixelRatioF()));
        // A panel or role with a colour of its own shows it, so that its text lies on it.
        const bool fills = section != QLatin1String("menu") && section != QLatin1String("button")
            && section != QLatin1String("bar") && ownSection
            && (skin_->description.sections.at(section).background || skin_->picture(section));
        if (fills && !w->autoFillBackground()) {
            save(w, savedAutoFill, false);
            w->setAutoFillBackground(true);
        }
    }
    const QFont* font = skin_->font(section);
    if (font && section != QLatin1String("window") && !w->testAttribute(Qt::WA_SetFont))
        setFontKept(w, *font);
}

void SkinStyle::unpolish(QWidget* w)
{
    w->removeEventFilter(this);
    if (w->property(savedPalette).isValid()) {
        const bool own = w->property(savedOwnPalette).toBool();
        w->setPalette(own ? w->property(savedPalette).value<QPalette>() : QPalette());
        w->setAttribute(Qt::WA_SetPalette, own);
        w->setProperty(savedPalette, {});
        w->setProperty(savedOwnPalette, {});
    }
    if (w->property(savedAutoFill).isValid()) {
        w->setAutoFillBackground(false);
        w->setProperty(savedAutoFill, {});
    }
    if (w->property(savedFont).isValid()) {
        const bool own = w->property(savedOwnFont).toBool();
        w->setFont(own ? w->property(savedFont).value<QFont>() : QFont());
        w->setAttribute(Qt::WA_SetFont, own);
        w->setProperty(savedFont, {});
        w->setProperty(savedOwnFont, {});
    }
    QProxyStyle::unpolish(w);
}

void SkinStyle::drawPrimitive(
    PrimitiveElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    const bool buttonFace = element == PE_PanelButtonCommand || element == PE_PanelButtonBevel
        || (element == PE_PanelButtonTool && (option->state & (State_Raised | State_Sunken | State_On)));
    const QImage* face = buttonFace && !isUnskinned(widget)
        ? skin_->picture(QStringLiteral("button"), painter->device()->devicePixelRatio())
        : nullptr;
    if (!face) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        if (element == PE_IndicatorCheckBox && !isUnskinned(widget))
            outlineFadedCheckBox(option, painter);
        else if (element == PE_PanelButtonCommand && !isUnskinned(widget))
            outlineFadedButton(option, painter);
        else if (element == PE_PanelMenu && !isUnskinned(widget))
            outlineFadedMenu(option, painter);
        return;
    }
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect r = option->rect.adjusted(0, 0, -1, -1);
    painter->drawImage(r, *face);
    if (option->state & (State_Sunken | State_On))
        painter->fillRect(r, QColor(0, 0, 0, 70));
    else if (option->state & State_MouseOver)
        painter->fillRect(r, QColor(255, 255, 255, 40));
    if (!(option->state & State_Enabled))
        painter->fillRect(r, QColor(128, 128, 128, 110));
    painter->setPen(option->palette.color(QPalette::Dark));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(r);
    painter->restore();
}

bool SkinStyle::eventFilter(QObject* watched, QEvent* event)
{
    // Before a window exists its widgets report the highest ratio of all screens: its own screen
    // is known once it is shown, and a move to another screen is told.
    if ((event->type() == QEvent::Show || event->type() == QEvent::ScreenChangeInternal)
        && watched->isWidgetType())
        followRatio(static_cast<QWidget*>(watched));
    return QProxyStyle::eventFilter(watched, event);
}

void SkinStyle::followRatio(QWidget* window) const
{
    const qreal ratio = window->devicePixelRatioF();
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        if (w->window() != window || !w->property(savedPalette).isValid() || isUnskinned(w))
            continue;
        const QPalette& wanted = skin_->palette(sectionFor(w, *skin_), ratio);
        if (w->palette().brush(QPalette::Window) != wanted.brush(QPalette::Window))
            w->setPalette(wanted);
    }
}

void SkinStyle::drawComplexControl(
    ComplexControl control, const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const
{
    const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || !slider || isUnskinned(widget)) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // Fusion fills the groove with the handle's colour, so on a skin whose handle is light (or as
    // dark as its bar) the handle cannot be told from the groove. The groove takes the bar's
    // background and border; the arrows whichever of text and background reads on the handle.
    QStyleOptionSlider bar = *slider;
    painter->save();
    painter->setPen(bar.palette.color(QPalette::Dark));
    painter->setBrush(bar.palette.color(QPalette::Window));
    painter->drawRect(bar.rect.adjusted(0, 0, -1, -1));
    painter->restore();
    bar.subControls &= ~SC_ScrollBarGroove;
    const QColor handle = bar.palette.color(QPalette::Button);
    const QColor text = bar.palette.color(QPalette::WindowText);
    const QColor background = bar.palette.color(QPalette::Window);
    const QColor arrows
        = contrastRatio(text, handle) >= contrastRatio(background, handle) ? text : background;
    for (auto group : {QPalette::Active, QPalette::Inactive})
        bar.palette.setColor(group, QPalette::WindowText, arrows);
    QProxyStyle::drawComplexControl(control, &bar, painter, widget);
}

} // namespace platform::skin
