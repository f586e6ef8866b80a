#pragma once
// A paint box that keeps what was drawn on it, as a classic paint box on screen does: the game
// draws into it at any time (a step, a repaint) and the widget shows the result.
#include "duel/box.h"
#include "platform/gdi/Canvas.h"

#include <QImage>
#include <QWidget>

namespace duel {

class TDuelPaintBox : public QWidget, public TPieceDrawer {
public:
    TDuelPaintBox(QWidget* parent, int left, int top, int width, int height);

    // Runs f with a surface on the box's picture, then shows the change.
    template<typename F> void Draw(F&& f)
    {
        platform::Canvas canvas(&picture_);
        TDuelSurface surface {canvas, BlockPicture()};
        f(surface);
        update();
    }

    void DrawPieceAt(const TDuelBoard& board, const TDuelPiece& piece, int col, int row) override;
    const QImage& Picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

// A 1-pixel lowered frame or line, drawn over nothing else.
class TDuelBevel : public QWidget {
public:
    enum Shape { Box, LeftLine, TopLine };
    TDuelBevel(QWidget* parent, int left, int top, int width, int height, Shape shape);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Shape shape_;
};

} // namespace duel
