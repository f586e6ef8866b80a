#pragma once
// What the block-style dialog decides, without the dialog: which of its controls are enabled,
// and what OK gives the game. The dialog only shows this state and passes clicks in.
#include <QImage>

namespace solo {

class BlockStyleChoice {
public:
    // As the dialog opens: style 1 selected, the own picture unchecked and holding style 1;
    // "use the default look" checked exactly when blocks are not drawn with a picture.
    explicit BlockStyleChoice(bool blocksArePictures);

    void setUseDefault(bool checked);
    void setSelectOther(bool checked);
    void selectStyle(int style); // 1..8
    void setOtherPicture(const QImage& picture);

    bool useDefault() const { return useDefault_; }
    bool selectOther() const { return selectOther_; }
    int style() const { return style_; }
    const QImage& otherPicture() const { return otherPicture_; }

    // The enabled state each control is given (a disabled group also disables what it holds).
    bool groupEnabled() const { return groupEnabled_; }
    bool stylesEnabled() const { return stylesEnabled_; }
    bool selectOtherEnabled() const { return selectOtherEnabled_; }
    bool selectOtherButtonEnabled() const { return selectOtherButtonEnabled_; }

    struct Outcome {
        bool blocksArePictures;
        QImage blockPicture;
    };
    // OK: the picture is copied even when the default look is chosen, so that it shows once
    // pictures are switched on again; the own picture wins over the selected style.
    Outcome accept() const;

private:
    void applyEnabling();

    bool useDefault_;
    bool selectOther_ = false;
    int style_ = 1;
    QImage otherPicture_;
    bool groupEnabled_;
    bool stylesEnabled_ = true;
    bool selectOtherEnabled_ = true;
    bool selectOtherButtonEnabled_ = false;
};

} // namespace solo
