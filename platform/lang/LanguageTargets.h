#pragma once
// How a language file reaches Qt objects: which kind of control an object counts as, and how its
// caption, its items and its font are read and set.
#include <QString>
#include <QStringList>

class QObject;
class QWidget;

namespace platform::lang {

enum class TargetKind {
    None, // not re-labelled
    Caption, // label, push or bitmap button, group box, panel
    Items, // check list box: an item view's rows
    MainMenu, // a menu bar's top-level items
    SubMenu, // a menu item with sub-items: a menu with at least one action
};

// The first matching kind, tested in the order of TargetKind; derived classes count as their base.
TargetKind targetKind(const QObject* object);

// The integer in the object's "tag" property; 0 when it has none.
int tagOf(const QObject* object);

// The text of a caption control: its "text" property (a group box's "title"). A panel whose
// class declares no text keeps it as a dynamic property.
QString captionOf(const QObject* object);
void setCaption(QObject* object, const QString& caption);

// The rows of an item view (first column, display text); setting replaces every row.
QStringList itemsOf(const QObject* view);
void setItems(QObject* view, const QStringList& items);

// The captions of a menu bar's or a menu's own items, a separator being "-".
QStringList menuCaptionsOf(const QObject* menu);
// Sets item i to captions[i] for every item; throws ListIndexError at the first item the list
// lacks, leaving the items before it set.
void setMenuCaptions(QObject* menu, const QStringList& captions);

// Face (an empty name keeps the face) and size in points (0: the default height).
void applyFont(QWidget* widget, const QString& face, int pointSize);

} // namespace platform::lang
