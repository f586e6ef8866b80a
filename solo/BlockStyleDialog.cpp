/*
 * Builds the block-style dialog and ties its controls to a BlockStyleChoice. Clicks on the check
 * boxes change the choice first, and showChoice then copies its state back into the controls; a
 * click on a style only needs to be passed on. OK stores the outcome before the dialog closes,
 * while cancelling leaves it empty.
 */
#include "solo/BlockStyleDialog.h"

#include "platform/gdi/RatioPicture.h"
#include "solo/BlockPictures.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace solo {

namespace {

// What each built-in style looks like, for a screen reader.
const char* const StyleLooks[BlockStyleCount] = {
    "紫色渐变",
    "银白渐变",
    "蓝灰渐变",
    "蓝色凸边",
    "绿底足球",
    "白色折角",
    "绿灰纹理",
    "蓝底星星",
};

// The picture is drawn at the ratio of the dialog's screen: a 15 x 15 picture stretched there
// would be smoothed.
QLabel* pictureLabel(QWidget* parent, const char* name, platform::SharpPicture::Draw picture)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setFixedSize(BlockPictureSide, BlockPictureSide);
    label->setScaledContents(true);
    // It lives as a child of the label, which therefore deletes it; chooseOwnPicture relies on
    // this to find it again.
    new platform::SharpPicture(label, std::move(picture));
    return label;
}

} // namespace

BlockStyleDialog::BlockStyleDialog(bool blocksArePictures, PicturePicker pickPicture, QWidget* parent)
    : QDialog(parent,
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
            | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , choice_(blocksArePictures)
    , pickPicture_(std::move(pickPicture))
{
    setObjectName(QStringLiteral("TBlockStyleForm"));
    setWindowTitle(QStringLiteral("方块式样"));

    group_ = new QGroupBox(QStringLiteral("定义方块式样"), this);
    group_->setObjectName(QStringLiteral("GroupBoxStyle"));
    auto* grid = new QGridLayout(group_);
    auto* radios = new QButtonGroup(this);
    // Styles 1 to 5 in the left column, 6 to 8 in the right.
    for (int style = 1; style <= BlockStyleCount; ++style) {
        auto* radio = new QRadioButton(group_);
        radio->setObjectName(QStringLiteral("Style%1").arg(style));
        // The button's id is the style number itself, which idClicked later hands to selectStyle;
        // only the array below counts from 0.
        radios->addButton(radio, style);
        styles_[std::size_t(style - 1)] = radio;
        // The array is kept in a variable because pictureLabel takes a bare pointer into it.
        const QByteArray imageName = QStringLiteral("Image%1").arg(style).toLatin1();
        // The style is captured by value: the function may be called again for another ratio, long
        // after the loop has ended.
        QLabel* image = pictureLabel(
            group_, imageName.constData(), [style](qreal ratio) { return blockPicture(style, ratio); });
        // Style 5 lands in row 4, style 6 in row 0 of the right column and style 8 in row 2, which
        // leaves rows 3 and 4 there for the own picture.
        const int row = style <= 5 ? style - 1 : style - 6;
        radio->setAccessibleName(
            QStringLiteral("式样%1：%2").arg(style).arg(QString::fromUtf8(StyleLooks[style - 1])));
        image->setAccessibleName(QStringLiteral("式样%1的方块图片").arg(style));
        // Each radio button right beside its picture.
        auto* cell = new QHBoxLayout;
        cell->addWidget(radio);
        cell->addWidget(image);
        cell->addStretch();
        grid->addLayout(cell, row, style <= 5 ? 0 : 1);
    }
    // Matches the style 1 that a new BlockStyleChoice starts with; idClicked reports clicks only,
    // so this call would not tell it.
    styles_[0]->setChecked(true);
    connect(radios, &QButtonGroup::idClicked, this, [this](int style) { choice_.selectStyle(style); });

    selectOther_ = new QCheckBox(group_);
    selectOther_->setObjectName(QStringLiteral("SelectOther"));
    selectOtherButton_ = new QPushButton(QStringLiteral("选择其他"), group_);
    selectOtherButton_->setObjectName(QStringLiteral("SelectOtherBtn"));
    selectOtherButton_->setFlat(true);
    // Push buttons in a dialog are auto-default otherwise, and Enter would press this one instead
    // of OK while it has the focus.
    selectOtherButton_->setAutoDefault(false);
    // The function reads the choice each time it draws, so a picture chosen later appears without
    // replacing the function.
    otherPicture_ = pictureLabel(
        group_, "ImageOther", [this](qreal ratio) { return blockPictureAt(choice_.otherPicture(), ratio); });
    // The check box has no caption of its own: the button beside it says what it is for.
    selectOther_->setAccessibleName(QStringLiteral("使用自己的图片"));
    selectOtherButton_->setAccessibleDescription(QStringLiteral("选择一个图片文件作为方块"));
    otherPicture_->setAccessibleName(QStringLiteral("自己的方块图片"));
    auto* other = new QHBoxLayout;
    other->addWidget(selectOther_);
    other->addWidget(selectOtherButton_);
    other->addWidget(otherPicture_);
    other->addStretch();
    // Takes the two rows left free below style 8.
    grid->addLayout(other, 3, 1, 2, 1);
    grid->setHorizontalSpacing(30);
    // clicked, unlike toggled, is not emitted by setChecked, so showChoice can set the box without
    // coming back here.
    connect(selectOther_, &QCheckBox::clicked, this, [this](bool checked) {
        choice_.setSelectOther(checked);
        showChoice();
    });
    connect(selectOtherButton_, &QPushButton::clicked, this, [this] { chooseOwnPicture(); });

    useDefault_ = new QCheckBox(QStringLiteral("使用默认式样"), this);
    useDefault_->setObjectName(QStringLiteral("UseDefault"));
    connect(useDefault_, &QCheckBox::clicked, this, [this](bool checked) {
        choice_.setUseDefault(checked);
        showChoice();
    });

    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("OkBtn"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, [this] {
        // Stored before accept() ends the dialog, so that the caller finds the outcome as soon as
        // the dialog returns.
        outcome_ = choice_.accept();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(useDefault_);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group_);
    layout->addLayout(buttons);
    // Keeps the dialog at the size its contents ask for, so the player cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Brings the controls in line with the choice at the start: without block pictures the default
    // box is checked and the group disabled.
    showChoice();
}

// Leaves out which style is checked, because the button group keeps that by itself and the choice
// changes only through its clicks.
void BlockStyleDialog::showChoice()
{
    useDefault_->setChecked(choice_.useDefault());
    group_->setEnabled(choice_.groupEnabled());
    for (QRadioButton* radio : styles_)
        radio->setEnabled(choice_.stylesEnabled());
    selectOther_->setChecked(choice_.selectOther());
    selectOther_->setEnabled(choice_.selectOtherEnabled());
    selectOtherButton_->setEnabled(choice_.selectOtherButtonEnabled());
}

void BlockStyleDialog::chooseOwnPicture()
{
    // A missing picker counts like a cancelled question: the path is empty and the choice stays as
    // it was.
    const QString path = pickPicture_ ? pickPicture_(this) : QString();
    if (path.isEmpty())
        return;
    // A file that cannot be read throws here, to the standard error box: the picture shown stays.
    choice_.setOtherPicture(readPictureFile(path));
    otherPicture_->findChild<platform::SharpPicture*>()->redraw();
}

} // namespace solo
