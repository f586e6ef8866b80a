#pragma once
// List values of the language files: several items (a check list's entries, a menu's captions)
// in one comma-separated text, with the classic comma-text quoting.
#include <QString>
#include <QStringList>

namespace platform {

// Items separated by commas; an item holding a blank, a control character, a comma or a double
// quote is quoted with inner quotes doubled; a single empty item is written as "".
QString formatListValue(const QStringList& items);

// The reverse, lenient as the classic reader: blanks outside quotes also separate items, text
// right after a closing quote starts the next item, a NUL ends the text, and a comma at the very
// end adds one empty item. A quote that is never closed runs to the end of the text.
QStringList parseListValue(QStringView text);

} // namespace platform
