#include "duel/KeyHelpWindow.h"

#include <QApplication>
#include <QLabel>

namespace {

void addLabel(QWidget* parent, const char* name, int left, int top, int width, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(left, top, width, 14);
    label->setWordWrap(false);
}

} // namespace

KeyHelpWindow::KeyHelpWindow(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form2"));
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
    f.setPixelSize(12);
    setFont(f);

    // Player one's heading and keys, then player two's.
    addLabel(this, "Label1", 16, 24, 73, QStringLiteral("键盘一"));
    addLabel(this, "Label3", 96, 24, 217, QStringLiteral("A：向左  S：向下  D：向右  W：变形   "));
    addLabel(this, "Label5", 96, 53, 217, QStringLiteral("J：向左  K：向下  L：向右    I：变形   "));
    addLabel(this, "Label6", 146, 74, 95, QStringLiteral("  SPACE：到底"));
    addLabel(this, "Label2", 15, 100, 73, QStringLiteral("键盘二"));
    addLabel(
        this, "Label4", 64, 117, 257, QStringLiteral("Left：向左  Down：向下  Right：向右  Up：变形   "));
    addLabel(this, "Label7", 96, 146, 217, QStringLiteral("4：向左  5：向下  6：向右    8：变形   "));
    addLabel(this, "Label8", 146, 167, 95, QStringLiteral("  0 ins：到底"));
}
