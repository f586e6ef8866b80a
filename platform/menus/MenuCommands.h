#pragma once
// Menu commands invoked from code behave as if the user chose them: nothing while disabled.
#include <QKeySequence>
#include <functional>

class QAction;
class QMenu;
class QWidget;

namespace platform {

// Triggers the item when it is enabled; returns whether it ran.
bool invokeCommand(QAction* item);

// Makes shortcuts act the way classic menus handle them: the first item in menu order with the
// pressed shortcut is found (enabled or not), its top-level drop-down is "opened" (its
// aboutToShow runs, the drop-down's own handler), and then the item is chosen if it is enabled
// at that moment. Install once per window after the menus are built; items keep showing their
// shortcut text, but while the focus is in the window Qt never fires them on its own.
void installMenuShortcuts(QWidget* window, const QList<QMenu*>& topLevelMenus);

} // namespace platform
