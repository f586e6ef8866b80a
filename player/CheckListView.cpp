#include "player/CheckListView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScrollBar>

namespace player {

CheckListModel::CheckListModel(ListBox& list, QObject* parent)
    : QAbstractListModel(parent)
    , list_(list)
{
    list_.setObserver(this);
}

CheckListModel::~CheckListModel()
{
    list_.setObserver(nullptr);
}

int CheckListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : list_.count();
}

QVariant CheckListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= list_.count())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return list_.items()[index.row()];
    case Qt::CheckStateRole:
        return list_.checked(index.row()) ? Qt::Checked : Qt::Unchecked;
    default:
        return {};
    }
}

bool CheckListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole || !index.isValid() || index.row() >= list_.count())
        return false;
    list_.setChecked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags CheckListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemNeverHasChildren;
}

void CheckListModel::selectionChanged(int index)
{
    if (onSelectionChanged)
        onSelectionChanged(index);
}

void CheckListModel::checkChanged(int index)
{
    const QModelIndex changed = this->index(index);
    emit dataChanged(changed, changed, {Qt::CheckStateRole});
}

CheckListView::CheckListView(ListBox& list, QWidget* parent)
    : QListView(parent)
    , model_(list, this)
{
    setModel(&model_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalScrollBar()->setAccessibleName(QStringLiteral("播放列表滚动条"));
    horizontalScrollBar()->setAccessibleName(QStringLiteral("播放列表横向滚动条"));
    model_.onSelectionChanged = [this](int index) { showSelection(index); };
    // Every way the user moves the selection (press, drag, keys) ends here; a change that only
    // deselects comes from removed rows, never from the user.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
        [this](const QItemSelection& selected) {
            if (!showingSelection_ && !selected.isEmpty())
                reportCurrent();
        });
}

void CheckListView::showSelection(int index)
{
    const QScopedValueRollback guard(showingSelection_, true);
    if (index < 0) {
        selectionModel()->clearSelection();
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        return;
    }
    const QModelIndex row = model_.index(index);
    selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect);
    scrollTo(row);
}

void CheckListView::reportCurrent()
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    const int row = selected.isEmpty() ? -1 : selected.first().row();
    if (onUserSelect && row >= 0)
        onUserSelect(row);
}

void CheckListView::mousePressEvent(QMouseEvent* event)
{
    // Like a list box: only the left button on an entry selects; elsewhere nothing changes.
    if (event->button() != Qt::LeftButton || !indexAt(event->position().toPoint()).isValid()) {
        event->accept();
        return;
    }
    QListView::mousePressEvent(event);
    reportCurrent(); // a click on the entry already selected is reported too
}

void CheckListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid()) {
        QListView::mousePressEvent(event); // a double-click is a press too: select before reporting
        reportCurrent();
    }
    event->accept();
    if (event->button() == Qt::LeftButton && onDoubleClick)
        onDoubleClick();
}

void CheckListView::keyPressEvent(QKeyEvent* event)
{
    // Return and the keypad's Enter play like a double-click (the item view would only emit
    // activated and pass the key on); Space stays with the check box.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        // Holding the key down would restart the track on every repeat.
        if (!event->isAutoRepeat() && onDoubleClick)
            onDoubleClick();
        return;
    }
    QListView::keyPressEvent(event);
}

QItemSelectionModel::SelectionFlags CheckListView::selectionCommand(
    const QModelIndex& index, const QEvent* event) const
{
    // A single-selection list box: Ctrl never toggles or deselects the entry, it selects it.
    const auto command = QListView::selectionCommand(index, event);
    if (command & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
        return QItemSelectionModel::ClearAndSelect;
    return command;
}

} // namespace player
