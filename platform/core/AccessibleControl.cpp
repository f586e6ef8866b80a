/*
 * Gives self-painting widgets an accessible interface built from a description kept on the widget.
 * describeAccessibly stores the description in a dynamic property; when Qt next needs an interface
 * for that widget, the installed factory finds the property and builds a SelfPaintedInterface,
 * which reads text and value through the description's callbacks. Widgets without the property are
 * left to Qt's own factory. The colour dialog's pickers take the same route, from an event filter
 * that waits for the dialog's first show.
 */
#include "platform/core/AccessibleControl.h"

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QColorDialog>
#include <QEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QVariant>
#include <QWidget>
#include <memory>
#include <utility>

namespace platform {

namespace {

using SharedControl = std::shared_ptr<const AccessibleControl>;
const char* const ControlProperty = "platformAccessibleControl";

// Shares ownership of the description with the widget's property, so the description lasts as long
// as the interface does.
class SelfPaintedInterface : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    SelfPaintedInterface(QWidget* widget, SharedControl control)
        : QAccessibleWidget(widget, control->role)
        , control_(std::move(control))
    {
    }

    QString text(QAccessible::Text t) const override
    {
        // Only the value text is answered here: name and description are set on the widget itself,
        // where QAccessibleWidget finds them.
        if (t == QAccessible::Value && control_->valueText)
            return control_->valueText();
        return QAccessibleWidget::text(t);
    }

    // The four child queries switch together; a count of 0 beside a child still found by position
    // would contradict itself.
    int childCount() const override { return control_->hidesChildren ? 0 : QAccessibleWidget::childCount(); }
    QAccessibleInterface* child(int index) const override
    {
        return control_->hidesChildren ? nullptr : QAccessibleWidget::child(index);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return control_->hidesChildren ? -1 : QAccessibleWidget::indexOfChild(child);
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        return control_->hidesChildren ? nullptr : QAccessibleWidget::childAt(x, y);
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The caller gets a bare pointer, so the cast must select the value base: its address
        // differs from that of the object's first base.
        if (type == QAccessible::ValueInterface && control_->value)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QVariant currentValue() const override { return control_->value ? control_->value() : 0.0; }
    void setCurrentValue(const QVariant&) override { } // shown, not set, through the reader
    QVariant maximumValue() const override { return control_->maximum; }
    QVariant minimumValue() const override { return control_->minimum; }
    QVariant minimumStepSize() const override { return 0.0; }

private:
    SharedControl control_;
};

QAccessibleInterface* selfPaintedInterface(const QString&, QObject* object)
{
    // A null result sends Qt on to the next factory. The widget test also makes the static_cast
    // below valid.
    if (!object || !object->isWidgetType())
        return nullptr;
    const QVariant control = object->property(ControlProperty);
    if (!control.isValid())
        return nullptr;
    return new SelfPaintedInterface(static_cast<QWidget*>(object), control.value<SharedControl>());
}

void nameFileDialogParts(QFileDialog& dialog)
{
    // A combo box that is not found is skipped, so a dialog without these parts is left as it is.
    for (const auto& [objectName, name] :
        {std::pair {"lookInCombo", "查找范围"}, std::pair {"fileTypeCombo", "文件类型"}})
        if (auto* combo = dialog.findChild<QWidget*>(QLatin1String(objectName)))
            combo->setAccessibleName(QString::fromUtf8(name));
}

void nameColorDialogParts(QColorDialog& dialog)
{
    // The pickers paint themselves: to a screen reader, pictures of what they offer.
    const struct {
        const char* className;
        const char* name; // none: the name its label gives it
    } pickers[] = {
        {"QWellArray", nullptr},
        {"QColorPicker", "色调和饱和度"},
        {"QColorLuminancePicker", "亮度"},
        {"QColorShowLabel", "所选颜色"},
    };
    // These classes are private to Qt and cannot be cast to, so they are matched by their exact
    // class name.
    for (QWidget* widget : dialog.findChildren<QWidget*>())
        for (const auto& picker : pickers)
            if (qstrcmp(widget->metaObject()->className(), picker.className) == 0) {
                // Asked before describeAccessibly, which drops Qt's interface and sets this text
                // as the widget's own name.
                const QString name = picker.name
                    ? QString::fromUtf8(picker.name)
                    : QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
                describeAccessibly(widget, {QAccessible::Graphic, name});
            }
    // The colour's hexadecimal value, whose caption "HTML:" has no Chinese.
    for (QLineEdit* edit : dialog.findChildren<QLineEdit*>()) {
        edit->setAccessibleName(QStringLiteral("HTML 颜色值"));
        for (QLabel* label : dialog.findChildren<QLabel*>())
            if (label->buddy() == edit)
                label->setAccessibleName(edit->accessibleName());
    }
}

// The parts are made when the dialog is first shown (a native dialog never makes them).
class NamesOnShow : public QObject {
public:
    // The dialog is the parent, so a filter whose dialog is never shown is deleted with it.
    explicit NamesOnShow(QDialog& dialog)
        : QObject(&dialog)
    {
        dialog.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            // Names the parts once, at the first show. deleteLater, not delete, because this
            // object is still running its own handler.
            watched->removeEventFilter(this);
            deleteLater();
            if (auto* files = qobject_cast<QFileDialog*>(watched))
                nameFileDialogParts(*files);
            else if (auto* colors = qobject_cast<QColorDialog*>(watched))
                nameColorDialogParts(*colors);
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void describeAccessibly(QWidget* widget, AccessibleControl control)
{
    // Tried before Qt's own factory, which is installed with the application.
    static const bool installed = [] {
        QAccessible::installFactory(&selfPaintedInterface);
        return true;
    }();
    (void)installed;
    // The property must be set before the query below, since that query may call the factory,
    // which looks for it.
    widget->setProperty(
        ControlProperty, QVariant::fromValue(std::make_shared<const AccessibleControl>(control)));
    widget->setAccessibleName(control.name);
    if (!control.description.isEmpty())
        widget->setAccessibleDescription(control.description);
    // An interface Qt made before this call would stay in its cache: drop it, the next is ours.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(widget);
    // One of ours found here is kept; the query itself has just made it when nothing was cached.
    if (made && !dynamic_cast<SelfPaintedInterface*>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void announceValueChange(QWidget* widget, double value)
{
    QAccessibleValueChangeEvent event(widget, value);
    QAccessible::updateAccessibility(&event);
}

void nameStandardDialogParts(QDialog& dialog)
{
    new NamesOnShow(dialog);
}

} // namespace platform
