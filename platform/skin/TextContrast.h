#pragma once
// How readable the texts of a window are, as their polished palettes say.
#include "platform/skin/Contrast.h"

#include <QList>
#include <QString>

class QWidget;

namespace platform::skin {

// The colour a widget's text is drawn in and the colour it lies on, as the widget's polished
// palette says (a button's face, a list's or edit box's base, otherwise the nearest ancestor
// that fills its background).
QColor textColourOf(const QWidget* w);
QColor backgroundColourOf(const QWidget* w);

struct LowContrastText {
    const QWidget* widget;
    QString text;
    double ratio;
};
// Every visible widget under `window` that shows text (labels, buttons, lists, edit boxes, and
// widgets with a "skinRole") whose contrast is below `minimum`.
QList<LowContrastText> lowContrastTexts(QWidget* window, double minimum = minimumTextContrast);

} // namespace platform::skin
