/*
 * A list view over a flat model of strings, with selection helpers, keyboard and drag reordering,
 * and file drops. ListEntries holds the texts and reports row insertions, removals and full
 * resets, and ListControl changes its entries only through it. Every reordering goes through
 * reorder(). It builds the new texts from a list of old row numbers and then restores the
 * selection and the current entry, because a model reset clears them.
 */
#include "listcontrol.h"

#include <QDrag>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>

#include <algorithm>

int ListEntries::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so only the invisible root has rows.
    return parent.isValid() ? 0 : int(m_texts.size());
}

QVariant ListEntries::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return QVariant();
    return m_texts.at(index.row());
}

void ListEntries::append(const QStringList &texts)
{
    if (texts.isEmpty())
        return;
    // Rows are announced after the last one: with 3 entries and 2 new texts, rows 3 to 4 are
    // announced.
    beginInsertRows(QModelIndex(), int(m_texts.size()), int(m_texts.size() + texts.size() - 1));
    m_texts.append(texts);
    endInsertRows();
}

void ListEntries::removeAt(int row)
{
    // row must name an existing entry.
    beginRemoveRows(QModelIndex(), row, row);
    m_texts.removeAt(row);
    endRemoveRows();
}

void ListEntries::replace(const QStringList &texts)
{
    // A reset drops the view's selection and current index, and callers restore them if they need
    // them.
    beginResetModel();
    m_texts = texts;
    endResetModel();
}

ListControl::ListControl(QWidget *parent)
    : QListView(parent)
    , m_entries(new ListEntries(this))
{
    setModel(m_entries);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setUniformItemSizes(true); // keeps lists of a hundred thousand entries fast
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

int ListControl::ListCount() const
{
    return m_entries->rowCount();
}

QString ListControl::List(int index) const
{
    // value() gives an empty string for an index out of range, so a ListIndex of -1 makes Text()
    // empty.
    return m_entries->texts().value(index);
}

int ListControl::ListIndex() const
{
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

void ListControl::setListIndex(int index)
{
    // Moves the current entry without changing the selection.
    selectionModel()->setCurrentIndex(m_entries->index(index), QItemSelectionModel::NoUpdate);
}

QString ListControl::Text() const
{
    return List(ListIndex());
}

void ListControl::setSelected(int index, bool selected)
{
    const QModelIndex entry = m_entries->index(index);
    // Selecting an entry also makes it current. Deselecting leaves the current entry where it is.
    if (selected)
        selectionModel()->setCurrentIndex(entry, QItemSelectionModel::Select);
    else
        selectionModel()->select(entry, QItemSelectionModel::Deselect);
}

QList<int> ListControl::selectedRows() const
{
    QList<int> rows;
    for (const QItemSelectionRange &range : selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.append(row);
    }
    // Selection ranges may overlap, so the rows are sorted and duplicates dropped.
    // moveSelectedRows and reorder need this ascending order.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void ListControl::selectAllEntries()
{
    if (ListCount() == 0)
        return;
    const QModelIndex last = m_entries->index(ListCount() - 1);
    // The last entry becomes current without touching the selection, and then the whole range
    // replaces any earlier selection.
    selectionModel()->setCurrentIndex(last, QItemSelectionModel::NoUpdate);
    selectionModel()->select(QItemSelection(m_entries->index(0), last), QItemSelectionModel::ClearAndSelect);
}

void ListControl::AddItem(const QString &text)
{
    m_entries->append({text});
}

void ListControl::addItems(const QStringList &texts)
{
    m_entries->append(texts);
}

void ListControl::RemoveItem(int index)
{
    m_entries->removeAt(index);
}

void ListControl::removeRows(const QList<int> &rows)
{
    if (rows.isEmpty())
        return;
    // rows must be ascending without duplicates, as selectedRows() gives them, since they are
    // matched in step with the old rows. For example, with a, b, c, d and rows {1,3}, kept is a,
    // c.
    const QStringList &old = m_entries->texts();
    QStringList kept;
    kept.reserve(old.size() - rows.size());
    qsizetype next = 0;
    for (qsizetype i = 0; i < old.size(); ++i) {
        if (next < rows.size() && rows.at(next) == i)
            ++next;
        else
            kept.append(old.at(i));
    }
    m_entries->replace(kept);
}

void ListControl::Clear()
{
    m_entries->replace({});
}

void ListControl::setEntries(const QStringList &texts)
{
    m_entries->replace(texts);
}

void ListControl::mouseReleaseEvent(QMouseEvent *event)
{
    QListView::mouseReleaseEvent(event);
    // Click is emitted on every release, including a release on the blank part of the list.
    emit Click();
}

void ListControl::mouseDoubleClickEvent(QMouseEvent *event)
{
    QListView::mouseDoubleClickEvent(event);
    // A double-click on the blank part of the list names no entry.
    if (indexAt(event->position().toPoint()).isValid())
        emit DblClick();
}

void ListControl::keyPressEvent(QKeyEvent *event)
{
    const bool moveKey = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down;
    // Ctrl+Up and Ctrl+Down move the selected entries rather than the current one, and the view
    // never sees the key.
    if (m_reorderable && moveKey && event->modifiers() == Qt::ControlModifier) {
        moveSelectedRowsOneStep(event->key() == Qt::Key_Up ? -1 : 1);
        return;
    }
    // These signals come before the view handles the key, and the key still goes on to the view
    // below.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        emit returnPressed();
    else if (event->key() == Qt::Key_Delete)
        emit deletePressed();
    const int before = ListIndex();
    QListView::keyPressEvent(event);
    // Click also reports a current entry that the keyboard changed, just as a mouse click does.
    if (ListIndex() != before)
        emit Click();
}

namespace {

// The drag of entries inside one list; its data says nothing, the list moves its own selection.
const QString entryDragFormat = QStringLiteral("application/x-listweave-entries");

} // namespace

void ListControl::setReorderable(bool reorderable)
{
    m_reorderable = reorderable;
    setDragEnabled(reorderable);
    // Drops must stay on for either use: moving entries inside the list, or files from outside it.
    setAcceptDrops(m_reorderable || m_acceptsFileDrops);
}

void ListControl::setAcceptsFileDrops(bool accepts)
{
    m_acceptsFileDrops = accepts;
    setAcceptDrops(m_reorderable || m_acceptsFileDrops);
}

void ListControl::moveSelectedRows(int destination)
{
    const QList<int> selected = selectedRows();
    if (selected.isEmpty())
        return;
    // order gives the old row for each new row: the unselected rows before destination, then the
    // selected block, then the rest. For example, with 5 rows, rows 1 and 3 selected and
    // destination 4, order is 0, 2, 1, 3, 4. destination counts old rows.
    QList<int> order;
    order.reserve(ListCount());
    qsizetype next = 0; // the next selected row
    const auto appendUnselected = [&](int from, int to) {
        for (int row = from; row < to; ++row) {
            if (next < selected.size() && selected.at(next) == row)
                ++next;
            else
                order.append(row);
        }
    };
    appendUnselected(0, destination);
    order.append(selected);
    appendUnselected(destination, ListCount());
    reorder(order);
}

void ListControl::moveSelectedRowsOneStep(int step)
{
    const QList<int> selected = selectedRows();
    QList<int> order(ListCount());
    QList<bool> isSelected(ListCount(), false);
    for (int row = 0; row < ListCount(); ++row)
        order[row] = row;
    for (int row : selected)
        isSelected[row] = true;
    // Walking towards the move, each selected entry swaps with an unselected neighbour; a block
    // already at the edge stays.
    const int first = step < 0 ? 1 : ListCount() - 2;
    for (int row = first; row >= 0 && row < ListCount(); row -= step) {
        const int neighbour = row + step;
        if (isSelected[row] && !isSelected[neighbour]) {
            std::swap(order[row], order[neighbour]);
            std::swap(isSelected[row], isSelected[neighbour]);
        }
    }
    reorder(order);
}

void ListControl::reorder(const QList<int> &oldRows)
{
    const QList<int> selected = selectedRows();
    QList<bool> wasSelected(ListCount(), false);
    for (int row : selected)
        wasSelected[row] = true;
    const int oldCurrent = ListIndex();
    QStringList texts;
    texts.reserve(oldRows.size());
    QList<int> newSelected;
    int newCurrent = -1;
    for (int newRow = 0; newRow < oldRows.size(); ++newRow) {
        const int oldRow = oldRows.at(newRow);
        texts.append(entries().at(oldRow));
        // The selection and the current entry follow their texts to the new rows.
        if (wasSelected[oldRow])
            newSelected.append(newRow);
        if (oldRow == oldCurrent)
            newCurrent = newRow;
    }
    m_entries->replace(texts);
    QItemSelection selection;
    for (int row : newSelected)
        selection.merge(QItemSelection(m_entries->index(row), m_entries->index(row)), QItemSelectionModel::Select);
    if (newCurrent >= 0)
        selectionModel()->setCurrentIndex(m_entries->index(newCurrent), QItemSelectionModel::NoUpdate);
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

void ListControl::startDrag(Qt::DropActions)
{
    if (!m_reorderable || selectedRows().isEmpty())
        return;
    auto *drag = new QDrag(this);
    auto *payload = new QMimeData;
    // The payload is empty: its format only tells the drop that the drag came from this list.
    payload->setData(entryDragFormat, QByteArray());
    drag->setMimeData(payload);
    // The drop moves the entries; nothing is left to do here, whatever the drop reports.
    drag->exec(Qt::MoveAction);
}

bool ListControl::acceptsDrop(const QDropEvent *event) const
{
    // From this list, only the entry format is accepted. From elsewhere, only URLs are accepted,
    // and only while file drops are on.
    if (event->source() == this)
        return m_reorderable && event->mimeData()->hasFormat(entryDragFormat);
    return m_acceptsFileDrops && event->mimeData()->hasUrls();
}

void ListControl::dragEnterEvent(QDragEnterEvent *event)
{
    if (acceptsDrop(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void ListControl::dragMoveEvent(QDragMoveEvent *event)
{
    if (acceptsDrop(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void ListControl::dropEvent(QDropEvent *event)
{
    if (!acceptsDrop(event)) {
        event->ignore();
        return;
    }
    if (event->source() == this) {
        // Dropped on the lower half of an entry, the entries go after it.
        const QPoint position = event->position().toPoint();
        const QModelIndex target = indexAt(position);
        // A drop on no entry, such as below the last one, goes to the end.
        int destination = ListCount();
        if (target.isValid())
            destination = target.row() + (position.y() > visualRect(target).center().y() ? 1 : 0);
        moveSelectedRows(destination);
    } else {
        // Dropped files are handed on as URLs, and the list adds no entries itself.
        emit urlsDropped(event->mimeData()->urls());
    }
    event->acceptProposedAction();
    // The view's own dropEvent is not called here, so this handler ends the auto-scroll and the
    // dragging state itself.
    stopAutoScroll();
    setState(NoState);
}

#include "moc_listcontrol.cpp"
