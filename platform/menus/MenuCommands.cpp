#include "platform/menus/MenuCommands.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>

namespace platform {

bool invokeCommand(QAction* item)
{
    if (!item || !item->isEnabled())
        return false;
    item->trigger();
    return true;
}

namespace {

// Items of a drop-down and its submenus, depth first, in menu order.
void collectItems(QMenu* menu, QList<QAction*>& out)
{
    for (QAction* a : menu->actions()) {
        if (a->menu())
            collectItems(a->menu(), out);
        else if (!a->isSeparator())
            out.append(a);
    }
}

void activate(const QList<QMenu*>& menus, const QKeySequence& keys)
{
    for (QMenu* top : menus) {
        QList<QAction*> items;
        collectItems(top, items);
        for (QAction* item : items) {
            if (!item->shortcuts().contains(keys))
                continue;
            emit top->aboutToShow();
            invokeCommand(item);
            return;
        }
    }
}

// Claims the menus' shortcut keys before Qt's shortcut map sees them (by accepting the
// ShortcutOverride), so that an item's own shortcut never fires past its drop-down, and two
// items with one key are never "ambiguous", wherever the focus sits in the window.
class MenuShortcutDispatcher : public QObject {
public:
    MenuShortcutDispatcher(QWidget* window, QList<QMenu*> menus, QList<QKeySequence> keys)
        : QObject(window)
        , window_(window)
        , menus_(std::move(menus))
        , keys_(std::move(keys))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* target, QEvent* event) override
    {
        const auto type = event->type();
        if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
            return false;
        auto* widget = qobject_cast<QWidget*>(target);
        if (!widget || widget->window() != window_)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(
            QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
        if (!keys_.contains(pressed))
            return false;
        event->accept();
        if (type == QEvent::KeyPress)
            activate(menus_, pressed);
        return true;
    }

private:
    QWidget* window_;
    QList<QMenu*> menus_;
    QList<QKeySequence> keys_;
};

} // namespace

void installMenuShortcuts(QWidget* window, const QList<QMenu*>& topLevelMenus)
{
    QList<QKeySequence> keys;
    for (QMenu* top : topLevelMenus) {
        QList<QAction*> items;
        collectItems(top, items);
        for (QAction* item : items) {
            for (const QKeySequence& k : item->shortcuts())
                if (!keys.contains(k))
                    keys.append(k);
        }
    }
    new MenuShortcutDispatcher(window, topLevelMenus, keys);
}

} // namespace platform
