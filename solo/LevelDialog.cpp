/*
 * Lets the player pick a level with a slider and hands it to the game on OK. The group's caption
 * repeats the slider's position as it moves. Nothing reaches the game before OK, so Cancel simply
 * drops the slider's value.
 */
#include "solo/LevelDialog.h"

#include "solo/SoloGame.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace solo {

namespace {

QString levelCaption(int level)
{
    return QStringLiteral(" 等级: ") + QString::number(level);
}

} // namespace

// The window flags name a title bar but no close button.
LevelDialog::LevelDialog(SoloGame& game, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , game_(game)
{
    setObjectName(QStringLiteral("TLevelForm"));
    setWindowTitle(QStringLiteral("选关"));

    group_ = new QGroupBox(this);
    group_->setObjectName(QStringLiteral("GroupBox1"));
    slider_ = new QSlider(Qt::Horizontal, group_);
    slider_->setObjectName(QStringLiteral("TrackBar1"));
    // Set before the level is put in, since the slider forces its values into this range.
    slider_->setRange(1, 10);
    slider_->setSingleStep(1);
    slider_->setPageStep(1);
    slider_->setTickPosition(QSlider::TicksAbove);
    slider_->setTickInterval(1);
    slider_->setMinimumWidth(200);
    // The group's caption follows the slider; the slider itself is the level.
    slider_->setAccessibleName(QStringLiteral("等级"));
    slider_->setAccessibleDescription(QStringLiteral("1 到 10"));
    auto* groupLayout = new QVBoxLayout(group_);
    groupLayout->addWidget(slider_);

    // The level as it stands first; the slider's own change (a level it clamps, or any move)
    // then shows its position with a trailing blank.
    group_->setTitle(levelCaption(game_.level()));
    connect(slider_, &QSlider::valueChanged, this,
        [this](int position) { group_->setTitle(levelCaption(position) + QLatin1Char(' ')); });
    // Must follow the connect, so that a change updates the caption. The range has already moved
    // the slider to 1: level 1 changes nothing and keeps " 等级: 1", level 4 becomes " 等级: 4 ", and
    // level 12 is clamped and shown as " 等级: 10 ".
    slider_->setValue(game_.level());

    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("ButtonOk"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("ButtonCancel"));
    connect(ok, &QPushButton::clicked, this, [this] {
        // Takes the slider's value, not the game's level: with the game at level 12, pressing OK
        // untouched chooses 10.
        game_.chooseLevel(slider_->value());
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group_);
    layout->addLayout(buttons);
    // The window keeps the size its layout asks for and follows it if that changes, for example
    // with a wider caption.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace solo
