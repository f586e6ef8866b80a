#pragma once
// The splash window shown while the game starts up.
#include <QWidget>

class QLabel;

namespace solo {

class SoloSplash : public QWidget {
    Q_OBJECT
public:
    SoloSplash();

private:
    QLabel* picture_; // "ImageSplash"
};

} // namespace solo
