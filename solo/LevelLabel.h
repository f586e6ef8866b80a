#pragma once
// The big level number: a label whose font colour changes at every gravity tick, so its colour
// is kept outside the palette (no palette copy per tick) and its text is laid out once per
// level, not at every paint.
#include <QColor>
#include <QStaticText>
#include <QString>
#include <QWidget>

namespace solo {

class FrameClock;

class LevelLabel : public QWidget {
    Q_OBJECT
public:
    LevelLabel(QWidget* parent, FrameClock& frameClock);
    void setLevel(int level);
    int level() const { return level_; }
    void setTextColor(QColor color);
    QColor textColor() const { return color_; }
    QString text() const { return text_; }

    // Colour of what lies under the label (the window colour): the label paints it itself, so
    // its repaint at every frame leaves the widgets below alone.
    QColor background = Qt::black;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    FrameClock& frameClock_;
    int level_ = -1;
    QString text_;
    QStaticText layout_;
    QColor color_ = Qt::white;
};

} // namespace solo
