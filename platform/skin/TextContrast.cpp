/*
 * Judges the readability of a window's texts from palettes alone, without rendering anything.
 * lowContrastTexts walks the window and its descendants, takes a text for each from shownText, and
 * hands the colours from textColourOf and backgroundColourOf to contrastRatio. Both colour
 * functions test drawsOnBase before drawsOnButton, so the two colours of a pair come from matching
 * roles.
 */
#include "platform/skin/TextContrast.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace platform::skin {

namespace {

bool drawsOnBase(const QWidget* w)
{
    return qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QLineEdit*>(w)
        || qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w)
        || qobject_cast<const QAbstractSpinBox*>(w);
}

bool drawsOnButton(const QWidget* w)
{
    return w->inherits("QPushButton") || w->inherits("QToolButton") || qobject_cast<const QComboBox*>(w);
}

QString shownText(const QWidget* w)
{
    if (auto* label = qobject_cast<const QLabel*>(w))
        return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->text();
    if (auto* edit = qobject_cast<const QLineEdit*>(w))
        return edit->text().isEmpty() ? QStringLiteral("(edit)") : edit->text();
    // Lists and multi-line editors have no single text to quote, so the class name stands in; an
    // empty string would drop them from the check.
    if (drawsOnBase(w) || qobject_cast<const QComboBox*>(w))
        return QString::fromLatin1(w->metaObject()->className());
    if (w->property("skinRole").isValid())
        return w->property("skinRole").toString();
    return {};
}

} // namespace

QColor textColourOf(const QWidget* w)
{
    if (drawsOnBase(w))
        return w->palette().color(QPalette::Text);
    if (drawsOnButton(w))
        return w->palette().color(QPalette::ButtonText);
    return w->palette().color(w->foregroundRole());
}

QColor backgroundColourOf(const QWidget* w)
{
    if (drawsOnBase(w))
        return w->palette().color(QPalette::Base);
    if (drawsOnButton(w))
        return w->palette().color(QPalette::Button);
    // A widget that does not fill its background lets its parent show through, so the walk climbs
    // to the first one that does, or to the window.
    for (const QWidget* at = w; at; at = at->parentWidget()) {
        if (at->autoFillBackground() || at->isWindow())
            return at->palette().color(at->backgroundRole());
    }
    return w->palette().color(QPalette::Window);
}

QList<LowContrastText> lowContrastTexts(QWidget* window, double minimum)
{
    QList<LowContrastText> low;
    window->ensurePolished();
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        w->ensurePolished();
        // isVisibleTo ignores whether the window itself is on screen, so a window not shown yet
        // can be checked; the second test keeps that window in.
        if (!w->isVisibleTo(window) && w != window)
            continue;
        const QString text = shownText(w);
        if (text.isEmpty())
            continue;
        const double ratio = contrastRatio(textColourOf(w), backgroundColourOf(w));
        if (ratio < minimum)
            low.append({w, text, ratio});
    }
    return low;
}

} // namespace platform::skin
