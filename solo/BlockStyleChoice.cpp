/*
 * Holds the dialog's choices and derives the enabled states from them: the default look switches
 * the whole group, and inside it the own picture and the styles exclude each other.
 */
#include "solo/BlockStyleChoice.h"

#include "solo/BlockPictures.h"

namespace solo {

BlockStyleChoice::BlockStyleChoice(bool blocksArePictures)
    : useDefault_(!blocksArePictures)
    , otherPicture_(blockPicture(1))
    , groupEnabled_(blocksArePictures)
{
    applyEnabling();
}

void BlockStyleChoice::applyEnabling()
{
    if (groupEnabled_) {
        selectOtherEnabled_ = true;
        stylesEnabled_ = !selectOther_;
        selectOtherButtonEnabled_ = selectOther_;
    } else {
        // The button keeps its own state: the disabled group holds it.
        stylesEnabled_ = false;
        selectOtherEnabled_ = false;
    }
}

void BlockStyleChoice::setUseDefault(bool checked)
{
    useDefault_ = checked;
    // Has to be set before applyEnabling, which reads it.
    groupEnabled_ = !checked;
    applyEnabling();
}

void BlockStyleChoice::setSelectOther(bool checked)
{
    // Meant for a click in an enabled group: the states below are set without looking at
    // groupEnabled_.
    selectOther_ = checked;
    stylesEnabled_ = !checked;
    selectOtherButtonEnabled_ = checked;
}

void BlockStyleChoice::selectStyle(int style)
{
    // A number outside the range leaves the earlier style selected.
    if (style >= 1 && style <= BlockStyleCount)
        style_ = style;
}

void BlockStyleChoice::setOtherPicture(const QImage& picture)
{
    otherPicture_ = picture;
}

BlockStyleChoice::Outcome BlockStyleChoice::accept() const
{
    return {!useDefault_, selectOther_ ? otherPicture_ : blockPicture(style_)};
}

} // namespace solo
