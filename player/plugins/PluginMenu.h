#pragma once
// The plug-in menu's two pieces of glue: an entry per plug-in, and what choosing one does.
#include <QString>

class QAction;
class QMenu;
class QWidget;

namespace player {

class PluginHost;

// Appends an entry with the caption to the menu, its tag (property "tag") set to the plug-in's.
QAction* addPluginMenuEntry(QMenu* menu, int tag, const QString& caption);

// PlugInMenuClick: asks plug-in tag to show its window, handing it the window's native id; when
// it does not, says "打开窗体错误" in a plain message box.
void openPluginWindow(PluginHost& host, int tag, QWidget* window);

// The tag of a menu entry made by addPluginMenuEntry.
int pluginTag(const QAction* entry);

} // namespace player
