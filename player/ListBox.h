#pragma once
// One list control's content without a widget: its entries, its own selected index and (for
// the visible list) a check mark per entry. Selection rules follow the classic list box:
// -1 clears, an index outside the entries is ignored, removing the selected entry clears it.
#include <QString>
#include <QStringList>
#include <vector>

namespace player {

// Told about every change, so a view can follow without polling.
class ListObserver {
public:
    virtual ~ListObserver() = default;
    virtual void aboutToInsert(int first, int last) = 0;
    virtual void inserted() = 0;
    virtual void aboutToRemove(int index) = 0;
    virtual void removed() = 0;
    virtual void aboutToReset() = 0;
    virtual void reset() = 0;
    virtual void selectionChanged(int index) = 0;
    virtual void checkChanged(int index) = 0;
};

class ListBox {
public:
    int count() const { return int(items_.size()); }
    const QStringList& items() const { return items_; }
    // Throws ListIndexError for an index outside the entries.
    const QString& item(int index) const;

    int selectedIndex() const { return selectedIndex_; }
    void setSelectedIndex(int index);

    void add(const QString& entry);
    // Throws ListIndexError for an index outside the entries; nothing changes then.
    void remove(int index);
    void clear();
    // Replaces all entries (a file load); no selection and no check marks afterwards.
    void assign(QStringList entries);

    bool checked(int index) const;
    void setChecked(int index, bool on);

    void setObserver(ListObserver* observer) { observer_ = observer; }

private:
    QStringList items_;
    std::vector<bool> checks_;
    int selectedIndex_ = -1;
    ListObserver* observer_ = nullptr;
};

} // namespace player
