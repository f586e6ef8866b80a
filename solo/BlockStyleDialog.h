#pragma once
// The block-style dialog ("TBlockStyleForm"): eight built-in block pictures or one of the
// player's own, or the default bevelled look. Built fresh for each use; the choice itself is
// BlockStyleChoice's.
#include "solo/BlockStyleChoice.h"
#include "solo/PictureFiles.h"

#include <QDialog>
#include <array>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace solo {

class BlockStyleDialog : public QDialog {
    Q_OBJECT
public:
    // `pickPicture` asks for the own picture's file (the main window's picture dialog).
    BlockStyleDialog(bool blocksArePictures, PicturePicker pickPicture, QWidget* parent);

    // What OK decided; empty until OK is pressed.
    const std::optional<BlockStyleChoice::Outcome>& outcome() const { return outcome_; }

private:
    void showChoice();
    void chooseOwnPicture();

    BlockStyleChoice choice_;
    PicturePicker pickPicture_;
    std::optional<BlockStyleChoice::Outcome> outcome_;
    QGroupBox* group_ = nullptr;
    std::array<QRadioButton*, 8> styles_ {};
    QCheckBox* selectOther_ = nullptr;
    QPushButton* selectOtherButton_ = nullptr;
    QLabel* otherPicture_ = nullptr;
    QCheckBox* useDefault_ = nullptr;
};

} // namespace solo
