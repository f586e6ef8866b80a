#pragma once
// The programs' "ANSI" text: code page 936, read and written as GB18030 (a byte-compatible
// superset of GBK), so every GBK file reads unchanged and any Unicode text round-trips.
#include <QByteArray>
#include <QString>

namespace platform {

QString fromAnsi(const QByteArray& bytes);
QByteArray toAnsi(const QString& text);
// Removes the last n bytes of the text's ANSI form, never leaving half a character.
QString dropLastAnsiBytes(const QString& text, int n);

} // namespace platform
