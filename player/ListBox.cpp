/*
 * Keeps the entries, their check marks and one selected index in step, and reports changes to an
 * optional observer. Inserts, removals and resets are bracketed: the observer hears of them before
 * the lists change and again afterwards. Selection news goes out last, once the lists and the
 * index agree again.
 */
#include "player/ListBox.h"

#include "platform/core/Error.h"

namespace player {

const QString& ListBox::item(int index) const
{
    if (index < 0 || index >= count())
        throw platform::ListIndexError(index);
    return items_[index];
}

void ListBox::setSelectedIndex(int index)
{
    // With 3 entries, -1 to 2 pass; selecting the current index again notifies nobody.
    if (index < -1 || index >= count() || index == selectedIndex_)
        return;
    selectedIndex_ = index;
    if (observer_)
        observer_->selectionChanged(selectedIndex_);
}

void ListBox::add(const QString& entry)
{
    const int at = count();
    if (observer_)
        observer_->aboutToInsert(at, at);
    items_.append(entry);
    checks_.push_back(false);
    if (observer_)
        observer_->inserted();
}

void ListBox::remove(int index)
{
    // Checked before the observer is told, so a throw leaves no announced removal without its end.
    if (index < 0 || index >= count())
        throw platform::ListIndexError(index);
    if (observer_)
        observer_->aboutToRemove(index);
    items_.removeAt(index);
    checks_.erase(checks_.begin() + index);
    // The list box keeps a selection on its entry: it moves up with it, or goes with it.
    const int before = selectedIndex_;
    // With 2 selected, removing 0 makes it 1, removing 2 makes it -1, and removing 3 leaves it
    // alone.
    if (selectedIndex_ == index)
        selectedIndex_ = -1;
    else if (selectedIndex_ > index)
        --selectedIndex_;
    if (observer_) {
        observer_->removed();
        if (selectedIndex_ != before)
            observer_->selectionChanged(selectedIndex_);
    }
}

void ListBox::clear()
{
    assign({});
}

void ListBox::assign(QStringList entries)
{
    if (observer_)
        observer_->aboutToReset();
    items_ = std::move(entries);
    // Sized from the new entries, so it must follow the move.
    checks_.assign(items_.size(), false);
    const bool hadSelection = selectedIndex_ != -1;
    selectedIndex_ = -1;
    if (observer_) {
        observer_->reset();
        if (hadSelection)
            observer_->selectionChanged(-1);
    }
}

bool ListBox::checked(int index) const
{
    if (index < 0 || index >= count())
        throw platform::ListIndexError(index);
    return checks_[index];
}

void ListBox::setChecked(int index, bool on)
{
    if (index < 0 || index >= count())
        throw platform::ListIndexError(index);
    // An unchanged mark sends no notification.
    if (checks_[index] == on)
        return;
    checks_[index] = on;
    if (observer_)
        observer_->checkChanged(index);
}

} // namespace player
