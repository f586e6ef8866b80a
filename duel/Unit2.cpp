/*
 * Builds a modal dialog of eight labels at fixed pixel positions; the bindings are plain text
 * here, so a changed key must be edited in these captions too.
 */
#include "duel/Unit2.h"

#include <QApplication>
#include <QLabel>
#include <QStyle>

namespace {

// With wrapping off and a height of 14, text wider than the given width is cut off.
QLabel* makeLabel(QWidget* parent, int left, int top, int width, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(left, top, width, 14);
    label->setWordWrap(false);
    return label;
}

} // namespace

TForm2::TForm2(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("键盘设定"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(343, 207);
    setModal(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
    setPalette(pal);
    setAutoFillBackground(true);
    // The CJK font the set-up installs: its narrow Latin letters let the longest binding line
    // show whole within its fixed width, where the default sans cuts it short.
    QFont f(QStringLiteral("WenQuanYi Micro Hei"));
    // Sized in pixels, because the label rectangles are in pixels too.
    f.setPixelSize(12);
    setFont(f);

    // Player one's lines fill y 24 to 88 and player two's y 100 to 181, inside the fixed height of
    // 207.
    Label1 = makeLabel(this, 16, 24, 73, QStringLiteral("键盘一"));
    Label3 = makeLabel(this, 96, 24, 217, QStringLiteral("A：向左  S：向下  D：向右  W：变形   "));
    Label5 = makeLabel(this, 96, 53, 217, QStringLiteral("J：向左  K：向下  L：向右    I：变形   "));
    Label6 = makeLabel(this, 146, 74, 95, QStringLiteral("  SPACE：到底"));
    Label2 = makeLabel(this, 15, 100, 73, QStringLiteral("键盘二"));
    Label4
        = makeLabel(this, 64, 117, 257, QStringLiteral("Left：向左  Down：向下  Right：向右  Up：变形   "));
    Label7 = makeLabel(this, 96, 146, 217, QStringLiteral("4：向左  5：向下  6：向右    8：变形   "));
    Label8 = makeLabel(this, 146, 167, 95, QStringLiteral("  0 ins：到底"));
}
