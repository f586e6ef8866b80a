#pragma once
// The background picture ("BackImage"): a picture stretched over the whole client area, behind
// the game panel. The stretch is made once per picture and size, never per paint: the game's
// frames repaint small areas many times a second.
#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace solo {

class BackgroundPicture : public QWidget {
    Q_OBJECT
public:
    explicit BackgroundPicture(QWidget* parent);

    void setPicture(const QImage& picture);
    const QImage& picture() const { return picture_; }
    // The picture as it is shown, at the widget's size; null without a picture.
    const QPixmap& stretched() const { return stretched_; }
    // How many stretches were made, for checking that paints reuse them.
    int stretchCount() const { return stretchCount_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void stretch();

    QImage picture_;
    QPixmap stretched_;
    int stretchCount_ = 0;
};

} // namespace solo
