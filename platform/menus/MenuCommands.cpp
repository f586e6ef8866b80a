#include "platform/menus/MenuCommands.h"

#include <QAction>
#include <QMenu>
#include <QShortcut>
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

} // namespace

void installMenuShortcuts(QWidget* window, const QList<QMenu*>& topLevelMenus)
{
    QList<QKeySequence> sequences;
    for (QMenu* top : topLevelMenus) {
        QList<QAction*> items;
        collectItems(top, items);
        for (QAction* item : items) {
            for (const QKeySequence& k : item->shortcuts())
                if (!sequences.contains(k))
                    sequences.append(k);
            // Still shown beside the item, but only reachable through our dispatch.
            item->setShortcutContext(Qt::WidgetShortcut);
        }
    }
    for (const QKeySequence& k : sequences) {
        auto* shortcut = new QShortcut(k, window);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(
            shortcut, &QShortcut::activated, window, [topLevelMenus, k] { activate(topLevelMenus, k); });
    }
}

} // namespace platform
