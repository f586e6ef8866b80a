#pragma once
// Which window a box or dialog belongs to, and making it behave as that window's own: transient
// for it (so the window manager keeps it above and centres it there) and, when the owner stays on
// top, on top as well. A box left without an owner would open below a topmost window.
#include <QWidget>

namespace platform {

// The requested widget's window; without one, the active window; without that, a visible
// top-level window (one that stays on top first). nullptr when no window is shown.
QWidget* dialogOwner(QWidget* requested);

// The window flags a dialog of the owner's needs: `base` plus staying on top when the owner does.
// Passing them to the dialog's constructor is best: changed later, they re-create its window.
Qt::WindowFlags ownedDialogFlags(const QWidget* owner, Qt::WindowFlags base = Qt::Dialog);

// For a dialog made elsewhere; call before it is first shown. `owner` may be nullptr (the dialog then stands
// alone).
void attachToOwner(QWidget& dialog, QWidget* owner);

} // namespace platform
