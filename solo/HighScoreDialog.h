#pragma once
// The high-score table window ("THighScoreForm"): ranks, names and scores of the five entries.
#include "solo/HighScoreTable.h"

#include <QDialog>

class QLabel;

namespace solo {

class HighScoreDialog : public QDialog {
    Q_OBJECT
public:
    HighScoreDialog(const HighScoreTable& table, QWidget* parent);

    // ShowScores: the ten labels from the table.
    void showScores(const HighScoreTable& table);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Each name label shows its whole name (kept as its tool tip) or as much as fits, then "…".
    void fitNames();

    QLabel* names_[HighScorePlaces] {};
    QLabel* scores_[HighScorePlaces] {};
};

} // namespace solo
