#pragma once
// The player's commands and every menu entry and button that runs each, in one table: where a
// command goes is one row. An error a command throws reaches the standard error box.
#include <QList>
#include <functional>

class QAbstractButton;
class QAction;
class QObject;

namespace player {

struct CommandRow {
    QList<QAction*> entries;
    QList<QAbstractButton*> buttons;
    std::function<void()> run;
};

// Connects every entry's triggered and every button's clicked to its row's command, for as long
// as context lives.
void connectCommandTable(const QList<CommandRow>& table, QObject* context);

} // namespace player
