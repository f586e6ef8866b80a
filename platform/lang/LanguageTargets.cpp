/*
 * Sorts Qt objects into kinds that can be relabelled and moves texts and fonts between them and
 * plain strings. The kind found by targetKind tells which getter and setter fit: captions go
 * through a Qt property, items through the view's model, and menu captions through the widget's
 * actions. Nothing is kept between calls, so the result depends on the object's present state. The
 * item and menu functions return an empty list or change nothing when the object is of another
 * type.
 */
#include "platform/lang/LanguageTargets.h"

#include "platform/core/Error.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStringListModel>

#include <cstdlib>
#include <limits>

namespace platform::lang {

namespace {

const char* captionProperty(const QObject* object)
{
    return qobject_cast<const QGroupBox*>(object) ? "title" : "text";
}

QString menuItemCaption(const QAction* action)
{
    return action->isSeparator() ? QStringLiteral("-") : action->text();
}

void setMenuItemCaption(QAction* action, const QString& caption)
{
    // As in the classic menus, "-" turns an item into a separator line and any other text back.
    if (caption == QLatin1String("-")) {
        // The action keeps its text, but menuItemCaption reports "-" for it from now on.
        action->setSeparator(true);
        return;
    }
    action->setSeparator(false);
    action->setText(caption);
}

} // namespace

TargetKind targetKind(const QObject* object)
{
    if (qobject_cast<const QLabel*>(object) || qobject_cast<const QAbstractButton*>(object)
        || qobject_cast<const QGroupBox*>(object))
        return TargetKind::Caption;
    // Item views and other scroll areas are frames too, but no panel.
    if (qobject_cast<const QFrame*>(object) && !qobject_cast<const QAbstractScrollArea*>(object))
        return TargetKind::Caption;
    if (qobject_cast<const QAbstractItemView*>(object))
        return TargetKind::Items;
    if (qobject_cast<const QMenuBar*>(object))
        return TargetKind::MainMenu;
    // An empty menu has no captions to exchange and falls through to None, so a menu's kind
    // changes once it is filled.
    if (auto menu = qobject_cast<const QMenu*>(object); menu && !menu->actions().isEmpty())
        return TargetKind::SubMenu;
    return TargetKind::None;
}

int tagOf(const QObject* object)
{
    bool ok = false;
    // A text property such as "7" converts too. A missing or non-numeric one gives 0, so a tag of
    // 0 looks the same as no tag.
    const int tag = object->property("tag").toInt(&ok);
    return ok ? tag : 0;
}

QString captionOf(const QObject* object)
{
    return object->property(captionProperty(object)).toString();
}

void setCaption(QObject* object, const QString& caption)
{
    object->setProperty(captionProperty(object), caption);
}

QStringList itemsOf(const QObject* view)
{
    QStringList items;
    const auto* itemView = qobject_cast<const QAbstractItemView*>(view);
    const QAbstractItemModel* model = itemView ? itemView->model() : nullptr;
    if (!model)
        return items;
    const int rows = model->rowCount();
    items.reserve(rows);
    for (int row = 0; row < rows; ++row)
        items.append(model->data(model->index(row, 0), Qt::DisplayRole).toString());
    return items;
}

void setItems(QObject* view, const QStringList& items)
{
    auto* itemView = qobject_cast<QAbstractItemView*>(view);
    QAbstractItemModel* model = itemView ? itemView->model() : nullptr;
    if (!model)
        return;
    if (auto* strings = qobject_cast<QStringListModel*>(model)) {
        strings->setStringList(items);
        return;
    }
    // New items of a check list start unchecked, as a replaced item list does.
    const bool checkable
        = model->rowCount() > 0 && model->data(model->index(0, 0), Qt::CheckStateRole).isValid();
    // Whether the rows are checkable had to be read before this, because no row is left to ask
    // afterwards.
    model->removeRows(0, model->rowCount());
    const int count = static_cast<int>(items.size());
    // A model that refuses new rows gets no setData calls.
    if (count == 0 || !model->insertRows(0, count))
        return;
    for (int row = 0; row < count; ++row) {
        const QModelIndex index = model->index(row, 0);
        model->setData(index, items[row], Qt::DisplayRole);
        if (checkable)
            model->setData(index, Qt::Unchecked, Qt::CheckStateRole);
    }
}

QStringList menuCaptionsOf(const QObject* menu)
{
    QStringList captions;
    if (const auto* widget = qobject_cast<const QWidget*>(menu)) {
        for (const QAction* action : widget->actions())
            captions.append(menuItemCaption(action));
    }
    return captions;
}

void setMenuCaptions(QObject* menu, const QStringList& captions)
{
    const auto* widget = qobject_cast<QWidget*>(menu);
    if (!widget)
        return;
    const QList<QAction*> actions = widget->actions();
    // The loop follows the menu's items, so surplus captions are ignored. With three items and two
    // captions, items 0 and 1 are set and i = 2 throws.
    for (qsizetype i = 0; i < actions.size(); ++i) {
        if (i >= captions.size())
            throw ListIndexError(static_cast<int>(i));
        setMenuItemCaption(actions[i], captions[i]);
    }
}

void applyFont(QWidget* widget, const QString& face, int pointSize)
{
    QFont font = widget->font();
    if (!face.isEmpty())
        font.setFamily(face);
    // The smallest int has no positive counterpart, so it is mapped to the largest one before
    // std::abs could overflow; -12 simply becomes 12.
    if (pointSize != 0) {
        // Qt has no character-height sizes: a negative size counts as its magnitude.
        const int points = pointSize == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max()
                                                                        : std::abs(pointSize);
        font.setPointSize(points);
    } else {
        const QFont standard = QApplication::font(widget);
        // A font defined in pixels reports a point size of -1, in which case its pixel size is
        // copied instead.
        if (standard.pointSizeF() > 0)
            font.setPointSizeF(standard.pointSizeF());
        else
            font.setPixelSize(standard.pixelSize());
    }
    widget->setFont(font);
}

} // namespace platform::lang
