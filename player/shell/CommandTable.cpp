/*
 * Connects the entries and buttons of each table row to one shared, error-reporting call of its
 * command.
 */
#include "player/shell/CommandTable.h"

#include "platform/core/Application.h"

#include <QAbstractButton>
#include <QAction>

namespace player {

void connectCommandTable(const QList<CommandRow>& table, QObject* context)
{
    for (const CommandRow& row : table) {
        // Holds its own copy of the command, so the table may be gone once connecting is done.
        const auto run = [command = row.run] { platform::reportErrors(command); };
        for (QAction* entry : row.entries)
            QObject::connect(entry, &QAction::triggered, context, run);
        for (QAbstractButton* button : row.buttons)
            QObject::connect(button, &QAbstractButton::clicked, context, run);
    }
}

} // namespace player
