/*
 * Ties menu entries to the host by storing each plug-in's tag as a property of its QAction, to be
 * read back when its window is opened.
 */
#include "player/plugins/PluginMenu.h"

#include "player/plugins/PluginHost.h"

#include "platform/core/Application.h"
#include "platform/core/MessageBox.h"

#include <QAction>
#include <QMenu>

namespace player {

QAction* addPluginMenuEntry(QMenu* menu, int tag, const QString& caption)
{
    QAction* entry = menu->addAction(caption);
    entry->setProperty("tag", tag);
    return entry;
}

int pluginTag(const QAction* entry)
{
    return entry->property("tag").toInt();
}

void openPluginWindow(PluginHost& host, int tag, QWidget* window)
{
    // A null window is passed on as id 0.
    const auto windowId = window ? static_cast<std::uintptr_t>(window->winId()) : std::uintptr_t(0);
    if (!host.show(tag, windowId))
        platform::messageBox(window, platform::Application::title(), QStringLiteral("打开窗体错误"));
}

} // namespace player
