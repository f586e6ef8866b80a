/*
 * Shows the high scores as a fixed grid of labels and fills them from a table. The constructor
 * builds the labels once; showScores then only changes their contents and can be called again with
 * another table. A whole name lives in its label's tool tip, and fitNames derives the visible,
 * possibly shortened text from it. That shortening runs after each filling and again whenever the
 * window is shown.
 */
#include "solo/HighScoreDialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace solo {

namespace {

constexpr int NameWidth = 95; // longer names end in "…" inside it
constexpr int ScoreWidth = 102;

} // namespace

HighScoreDialog::HighScoreDialog(const HighScoreTable& table, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("THighScoreForm"));
    setWindowTitle(QStringLiteral("高分"));

    auto* group = new QGroupBox(this);
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(QStringLiteral("名次"), group), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("姓名"), group), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("得分"), group), 0, 2);
    // Grid row 0 holds the headings, so a place is also its grid row, while the arrays count from
    // 0: place 1 is row 1 and index 0.
    for (int place = 1; place <= HighScorePlaces; ++place) {
        const std::size_t i = std::size_t(place - 1);
        grid->addWidget(new QLabel(QString::number(place), group), place, 0);
        names_[i] = new QLabel(group);
        names_[i]->setObjectName(QStringLiteral("Name%1").arg(place));
        names_[i]->setFixedWidth(NameWidth);
        grid->addWidget(names_[i], place, 1);
        scores_[i] = new QLabel(group);
        scores_[i]->setObjectName(QStringLiteral("LabelScore%1").arg(place));
        scores_[i]->setFixedWidth(ScoreWidth);
        grid->addWidget(scores_[i], place, 2);
    }

    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("OKBtn"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    // Ties the window to the size its layout asks for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Must come last: it writes through the label pointers filled in above.
    showScores(table);
}

void HighScoreDialog::showScores(const HighScoreTable& table)
{
    for (std::size_t i = 0; i < std::size_t(HighScorePlaces); ++i) {
        // Only the tool tip is set here; the visible name stays the old one until fitNames runs
        // below.
        names_[i]->setToolTip(QString::fromStdString(table.entries[i].name));
        scores_[i]->setText(QString::number(table.entries[i].score));
        // Read whole, with the place: the label may show the name cut short.
        names_[i]->setAccessibleName(QStringLiteral("第%1名的姓名：%2").arg(i + 1).arg(names_[i]->toolTip()));
        scores_[i]->setAccessibleName(QStringLiteral("第%1名的得分：%2").arg(i + 1).arg(scores_[i]->text()));
    }
    fitNames();
}

void HighScoreDialog::fitNames()
{
    // Against the font the label has now: a skin applied later may change it.
    for (QLabel* label : names_)
        label->setText(
            label->fontMetrics().elidedText(label->toolTip(), Qt::ElideRight, label->contentsRect().width()));
}

void HighScoreDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The label's font may have changed since the constructor, so the names are cut again for the
    // font in use now.
    fitNames();
    // Without a screen the window stays where it is. Otherwise the two centres are made to meet:
    // an area of 1920 x 1040 at the origin has its centre at (959, 519), a 300 x 200 window at
    // (149, 99), so the window moves to (810, 420).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

} // namespace solo
