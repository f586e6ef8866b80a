#pragma once
// The splash window shown while the game starts up.
#include <QWidget>

class QLabel;

namespace solo {

class TSplashForm : public QWidget {
    Q_OBJECT
public:
    TSplashForm();
    QLabel* ImageSplash;
};

} // namespace solo
