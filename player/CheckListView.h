#pragma once
// The visible playlist `checkshow`: a view of a ListBox with a check box before each entry.
// It reports only what the user does (selecting by mouse or keyboard, double-clicking or Enter);
// selections the program makes are shown without being reported back.
#include "player/ListBox.h"

#include <QAbstractListModel>
#include <QListView>
#include <functional>

namespace player {

class CheckListModel : public QAbstractListModel, public ListObserver {
    Q_OBJECT
public:
    explicit CheckListModel(ListBox& list, QObject* parent = nullptr);
    ~CheckListModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    ListBox& list() { return list_; }
    // Set by the view to follow the list's selection.
    std::function<void(int)> onSelectionChanged;

    void aboutToInsert(int first, int last) override { beginInsertRows({}, first, last); }
    void inserted() override { endInsertRows(); }
    void aboutToRemove(int index) override { beginRemoveRows({}, index, index); }
    void removed() override { endRemoveRows(); }
    void aboutToReset() override { beginResetModel(); }
    void reset() override { endResetModel(); }
    void selectionChanged(int index) override;
    void checkChanged(int index) override;

private:
    ListBox& list_;
};

class CheckListView : public QListView {
    Q_OBJECT
public:
    CheckListView(ListBox& list, QWidget* parent = nullptr);

    CheckListModel& listModel() { return model_; }

    // The user moved the selection (by mouse or keyboard) to this row.
    std::function<void(int row)> onUserSelect;
    // A double-click, or Enter on the list: both play the selected entry.
    std::function<void()> onDoubleClick;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(
        const QModelIndex& index, const QEvent* event = nullptr) const override;

private:
    void showSelection(int index);
    void reportCurrent();

    CheckListModel model_;
    bool showingSelection_ = false;
};

} // namespace player
