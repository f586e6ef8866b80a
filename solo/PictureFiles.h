#pragma once
// Pictures the player picks: the background picture and the block style's own picture.
#include <QImage>
#include <QString>
#include <functional>

class QWidget;

namespace solo {

// The picture dialog's filter, in the classic "description|patterns|..." form.
extern const char* const PictureFilter;

// A classic filter in Qt's form: "description (pattern pattern)" entries joined by ";;".
QString qtNameFilters(const QString& classicFilter);

// Asks for one picture file; an empty name when the player cancels.
using PicturePicker = std::function<QString(QWidget* parent)>;
// The picture-open dialog, with the filter above.
QString pickPictureFile(QWidget* parent);

// Reads a JPEG or BMP file. Throws platform::Error naming the file when it cannot be read or
// decoded, or holds another kind of picture.
QImage readPictureFile(const QString& path);

} // namespace solo
