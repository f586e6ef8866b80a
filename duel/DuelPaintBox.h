#pragma once
// A paint box that keeps what was drawn on it, as a classic paint box on screen does: the game
// draws into it at any time (a step, a repaint) and the widget shows the result.
#include "duel/DuelPainting.h"
#include "platform/gdi/Canvas.h"

#include <QImage>
#include <QWidget>

namespace duel {

class DuelPaintBox : public QWidget {
public:
    DuelPaintBox(QWidget* parent, int left, int top, int width, int height);

    // Runs f with a surface on the box's picture, then shows the change.
    template<typename F> void draw(F&& f)
    {
        platform::Canvas canvas(&picture_);
        DuelSurface surface {canvas, blockPicture()};
        f(surface);
        update();
    }

    const QImage& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

// A 1-pixel lowered frame or line, drawn over nothing else.
class DuelBevel : public QWidget {
public:
    enum Shape { Box, LeftLine, TopLine };
    DuelBevel(QWidget* parent, int left, int top, int width, int height, Shape shape);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Shape shape_;
};

} // namespace duel
