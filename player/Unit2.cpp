/*
 * Gives a plain window its title and a starting size, which is not fixed.
 */
#include "player/Unit2.h"

namespace player {

TForm2::TForm2(QWidget* parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Form2"));
    resize(696, 480);
}

} // namespace player
