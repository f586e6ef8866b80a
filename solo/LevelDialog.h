#pragma once
// The level dialog ("TLevelForm"): a slider from 1 to 10 for the level the game goes on at, or
// the next game starts at.
#include <QDialog>

class QGroupBox;
class QSlider;

namespace solo {

class SoloGame;

class LevelDialog : public QDialog {
    Q_OBJECT
public:
    // OK gives the game the slider's level (SoloGame::chooseLevel); Cancel changes nothing.
    LevelDialog(SoloGame& game, QWidget* parent);

private:
    SoloGame& game_;
    QGroupBox* group_ = nullptr;
    QSlider* slider_ = nullptr;
};

} // namespace solo
