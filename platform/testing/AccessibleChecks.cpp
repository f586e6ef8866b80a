/*
 * Turns what a screen reader and the Tab key would meet in a shown window into lists of fault
 * lines, so that one run reports every fault found instead of stopping at the first. Names, roles
 * and values are judged by a recursive walk over the QAccessible tree; the Tab order is judged by
 * following the focus chain and comparing the places of neighbouring stops. The chain is then held
 * against the tree to find controls that Tab misses. A modal window blocks its caller, so it is
 * inspected from a timer that fires inside its own loop.
 */
#include "platform/testing/AccessibleChecks.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <map>

namespace testing_support {

namespace {

using Role = QAccessible::Role;

// Roles that must have a name. Any other role, such as a grouping, is only walked through for its
// children, unless it turns out to be a silent leaf.
bool isControl(Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ButtonDropDown:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropGrid:
    case QAccessible::Slider:
    case QAccessible::ScrollBar:
    case QAccessible::SpinBox:
    case QAccessible::Dial:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::ProgressBar:
    case QAccessible::StaticText:
    case QAccessible::Graphic:
    case QAccessible::Canvas:
    case QAccessible::Clock:
    case QAccessible::Animation:
    case QAccessible::Chart:
    case QAccessible::MenuItem:
    case QAccessible::PageTab:
    case QAccessible::Link:
        return true;
    default:
        return false;
    }
}

bool hasValue(Role role)
{
    return role == QAccessible::Slider || role == QAccessible::ScrollBar || role == QAccessible::SpinBox
        || role == QAccessible::Dial || role == QAccessible::ProgressBar;
}

// Roles whose keyboard focus is how a user reaches them.
bool takesInput(Role role)
{
    return role == QAccessible::PushButton || role == QAccessible::CheckBox
        || role == QAccessible::RadioButton || role == QAccessible::Slider || role == QAccessible::SpinBox
        || role == QAccessible::Dial || role == QAccessible::ComboBox || role == QAccessible::EditableText
        || role == QAccessible::List || role == QAccessible::Table || role == QAccessible::Tree;
}

// Null for an interface without a widget behind it, such as a cell of a table; the type check is
// what makes the static cast valid.
QWidget* widgetOf(const QAccessibleInterface* iface)
{
    QObject* object = iface->object();
    return object && object->isWidgetType() ? static_cast<QWidget*>(object) : nullptr;
}

// Identifies a control in fault lines and is what the decorative names are compared with. A push
// button without an object name becomes "<QPushButton role 0x2b>", so two such buttons read alike.
QString label(const QAccessibleInterface* iface)
{
    const QObject* object = iface->object();
    if (object && !object->objectName().isEmpty())
        return object->objectName();
    return QStringLiteral("<%1 role 0x%2>")
        .arg(object ? QString::fromLatin1(object->metaObject()->className()) : QStringLiteral("item"))
        .arg(int(iface->role()), 0, 16);
}

// A widget that paints itself and says nothing of itself: Qt shows it as an empty filler. A scroll
// area's viewport is not one: the area's own interface reads what it shows.
bool isSilentLeaf(QAccessibleInterface* iface)
{
    const Role role = iface->role();
    if (role != QAccessible::Client && role != QAccessible::Border)
        return false;
    const QWidget* widget = widgetOf(iface);
    // A widget with children is judged through them, and one of empty size has nothing to paint.
    if (!widget || iface->childCount() != 0 || widget->size().isEmpty())
        return false;
    const auto* area = qobject_cast<const QAbstractScrollArea*>(widget->parentWidget());
    return !area || area->viewport() != widget;
}

// A label that shows nothing, for now: nothing to read.
bool isBlankLabel(QAccessibleInterface* iface)
{
    const auto* label = qobject_cast<const QLabel*>(iface->object());
    return label && label->text().trimmed().isEmpty() && label->pixmap().isNull() && !label->movie()
        && label->accessibleName().isEmpty();
}

// A combo box's name is its current text on this platform, and its label comes as a relation.
QString nameOf(QAccessibleInterface* iface)
{
    if (iface->role() != QAccessible::ComboBox)
        return iface->text(QAccessible::Name).trimmed();
    if (const QWidget* widget = widgetOf(iface); widget && !widget->accessibleName().isEmpty())
        return widget->accessibleName().trimmed();
    // The first label related to the box gives the name; with neither that nor an accessible name
    // the result is empty and is reported as a missing name.
    for (const auto& [label, relation] : iface->relations(QAccessible::Label))
        if (label)
            return label->text(QAccessible::Name).trimmed();
    return {};
}

// State of one walk, shared by all levels of the recursion: the faults so far, and which of the
// decorative names were met, so that the rest can be reported at the end.
struct Walk {
    QStringList decorative;
    QSet<QString> decorativeSeen;
    QStringList faults;

    void visit(QAccessibleInterface* parent, const QString& groupName)
    {
        // Made anew for each parent, so only direct siblings are compared. The role is part of the
        // key: a text and a spin box may share a name, while two push buttons of one name give a
        // single line listing both.
        std::map<std::pair<int, QString>, QStringList> named; // role and name -> controls
        for (int i = 0; i < parent->childCount(); ++i) {
            QAccessibleInterface* child = parent->child(i);
            // Skipping a child skips everything below it. This comes before the decorative test,
            // so a hidden decorative widget does not count as seen.
            if (!child || child->state().invisible || isBlankLabel(child))
                continue;
            const QString who = label(child);
            if (decorative.contains(who)) {
                decorativeSeen.insert(who);
                continue;
            }
            const Role role = child->role();
            const QString name = nameOf(child);
            if (isControl(role) || isSilentLeaf(child)) {
                check(child, who, name, groupName);
                if (!name.isEmpty())
                    named[{int(role), name}] << who;
            }
            // A group hands its own name down; any other container passes on the one it was given,
            // so a control nested deeper in plain frames is still compared with its group.
            visit(child, role == QAccessible::Grouping ? name : groupName);
        }
        for (const auto& [key, controls] : named)
            if (controls.size() > 1)
                faults << QStringLiteral("%1: the same name \"%2\"")
                              .arg(controls.join(QStringLiteral(", ")), key.second);
    }

    // The faults of a name exclude each other and the first that applies is reported; the
    // silent-leaf and value tests stand apart and may add a line. A name "OK" is a fault, "MP3 音乐"
    // passes because it has a Chinese character, and "100%" passes because it has no letters.
    void check(
        QAccessibleInterface* control, const QString& who, const QString& name, const QString& groupName)
    {
        static const QRegularExpression letters(QStringLiteral("[A-Za-z]"));
        static const QRegularExpression chinese(QStringLiteral("\\p{Han}"));
        if (isSilentLeaf(control))
            faults << who + QStringLiteral(": paints itself and plays no role");
        if (name.isEmpty())
            faults << who + QStringLiteral(": no name");
        else if (!groupName.isEmpty() && name == groupName)
            faults << who + QStringLiteral(": named after its group \"%1\"").arg(groupName);
        else if (name.contains(letters) && !name.contains(chinese))
            faults << who + QStringLiteral(": name \"%1\" not in Chinese").arg(name);
        if (hasValue(control->role()) && !control->valueInterface())
            faults << who + QStringLiteral(": says no value");
    }
};

QRect placeIn(const QWidget* widget, const QWidget* window)
{
    return {widget->mapTo(window, QPoint(0, 0)), widget->size()};
}

// True when the centre of either lies within the height of the other, so controls of unequal
// height still match: a list over y 0 to 99 and a button over 40 to 59 are in one row.
bool sameRow(const QRect& a, const QRect& b)
{
    return (a.center().y() >= b.top() && a.center().y() <= b.bottom())
        || (b.center().y() >= a.top() && b.center().y() <= a.bottom());
}

// Along a row to the right, down to a later row, or up only into a column further right.
bool followsLayout(const QRect& from, const QRect& to)
{
    // Within a row only the x of the centres counts. Otherwise, from a control spanning x 0 to 99
    // at the bottom of a column, a step up to one starting at x 120 is accepted, and a step up to
    // one starting at x 50 is not.
    if (sameRow(from, to))
        return to.center().x() > from.center().x();
    return to.center().y() > from.center().y() || to.left() > from.right();
}

void collectUnreachable(QAccessibleInterface* parent, const QList<QWidget*>& chain, QStringList& faults)
{
    for (int i = 0; i < parent->childCount(); ++i) {
        QAccessibleInterface* child = parent->child(i);
        if (!child || child->state().invisible)
            continue;
        QWidget* widget = widgetOf(child);
        // Disabled widgets are left out of the chain as well, so they are no fault here, and a
        // widget with a focus proxy hands its focus to another. The children are searched in
        // either case.
        if (widget && takesInput(child->role()) && widget->isEnabled() && !chain.contains(widget)
            && !widget->focusProxy())
            faults << label(child) + QStringLiteral(": Tab never reaches it");
        collectUnreachable(child, chain, faults);
    }
}

} // namespace

QStringList accessibilityFaults(QWidget* window, const QStringList& decorative)
{
    Walk walk {decorative, {}, {}};
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window);
    if (!root)
        return {QStringLiteral("%1: no accessible interface").arg(window->objectName())};
    // The walk looks only at children, so the window's own name is tested here.
    if (root->text(QAccessible::Name).trimmed().isEmpty())
        walk.faults << window->objectName() + QStringLiteral(": the window has no name");
    // The empty group name keeps the window's title from counting as a group's name.
    walk.visit(root, QString());
    // A name left in the list after its widget was renamed or removed shows up here.
    for (const QString& name : decorative)
        if (!walk.decorativeSeen.contains(name))
            walk.faults << name + QStringLiteral(": listed as decorative but not shown");
    return walk.faults;
}

QList<QWidget*> tabChain(QWidget* window)
{
    QList<QWidget*> chain;
    // The focus chain is a ring through all widgets, so the loop ends when it is back at the
    // window. Child widgets that are windows of their own can be in the ring too and are filtered
    // out.
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (w->window() == window && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isVisible()
            && w->isEnabled() && !w->focusProxy() && !chain.contains(w))
            chain << w;
    }
    return chain;
}

QStringList tabOrderFaults(QWidget* window)
{
    QStringList faults;
    const QList<QWidget*> chain = tabChain(window);
    // Starts at the second stop, so a chain of none or one has no steps to judge; the wrap from
    // the last stop back to the first is not judged either. Places are mapped to the window, which
    // makes widgets of different parents comparable.
    for (qsizetype i = 1; i < chain.size(); ++i) {
        const QWidget* from = chain[i - 1];
        const QWidget* to = chain[i];
        if (!followsLayout(placeIn(from, window), placeIn(to, window)))
            faults << QStringLiteral("%1 -> %2: goes back against the layout")
                          .arg(from->objectName().isEmpty()
                                  ? QString::fromLatin1(from->metaObject()->className())
                                  : from->objectName(),
                              to->objectName().isEmpty() ? QString::fromLatin1(to->metaObject()->className())
                                                         : to->objectName());
    }
    if (QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window))
        collectUnreachable(root, chain, faults);
    return faults;
}

bool inspectModal(const std::function<void()>& open, const std::function<void(QWidget& modal)>& inspect)
{
    bool seen = false;
    // Becomes null when the window is destroyed, so a later window at the same address is not
    // taken for the inspected one.
    QPointer<QWidget> inspected;
    QElapsedTimer shownFor;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (!seen) {
            // Set before the inspection, which may run events itself: the timer can then fire
            // again, and without this the same window would be inspected a second time from
            // within.
            seen = true;
            inspected = modal;
            // Started before the inspection, so the time that takes counts towards the five
            // seconds.
            shownFor.start();
            inspect(*modal);
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->hide();
        } else if (modal != inspected || shownFor.elapsed() > 5000) {
            modal->hide(); // one that refused to close, or another one: the test goes on
        }
    });
    // Must run before the call below, which returns only after the modal loop ends; the timer's
    // ticks are delivered by that loop.
    poll.start();
    open();
    // A window that comes and goes between two ticks, 10 ms apart, is not seen.
    return seen;
}

QStringList windowFaults(QWidget* window, const QStringList& decorative, bool dialog)
{
    QStringList faults = accessibilityFaults(window, decorative);
    if (dialog)
        faults += tabOrderFaults(window);
    return faults;
}

QString lines(const QStringList& faults)
{
    return faults.join(QLatin1Char('\n'));
}

std::string u8(const QString& text)
{
    return text.toStdString();
}

} // namespace testing_support
