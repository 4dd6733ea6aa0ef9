/*
 * A flat list model of texts and a multi-selection list view built on it. ListEntries keeps the
 * texts and tells the view about each change as one insert, removal or reset, so large batches
 * cost a single notification. ListControl edits only through those calls and reads entries back
 * from the model by row. It reads and sets the selection and the current entry through the view's
 * selection model, and turns mouse and key events into Click and DblClick.
 */
#include "listcontrol.h"

#include <QKeyEvent>

#include <algorithm>

// A valid parent would be an item, and items have no children in a flat list.
int ListEntries::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_texts.size());
}

// Display and tooltip roles both give the entry's text, so a clipped entry can still be read in
// its tooltip.
QVariant ListEntries::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return QVariant();
    return m_texts.at(index.row());
}

void ListEntries::append(const QStringList &texts)
{
    // beginInsertRows needs last >= first, which an empty batch would break.
    if (texts.isEmpty())
        return;
    beginInsertRows(QModelIndex(), int(m_texts.size()), int(m_texts.size() + texts.size() - 1));
    m_texts.append(texts);
    endInsertRows();
}

void ListEntries::removeAt(int row)
{
    // The row must exist; nothing here checks it.
    beginRemoveRows(QModelIndex(), row, row);
    m_texts.removeAt(row);
    endRemoveRows();
}

void ListEntries::replace(const QStringList &texts)
{
    // A reset also drops the view's selection and current entry.
    beginResetModel();
    m_texts = texts;
    endResetModel();
}

ListControl::ListControl(QWidget *parent)
    : QListView(parent)
    , m_entries(new ListEntries(this))
{
    // The model is parented to the view and goes with it.
    setModel(m_entries);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // With uniform sizes the view measures one row instead of every row.
    setUniformItemSizes(true); // keeps lists of a hundred thousand entries fast
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

int ListControl::ListCount() const
{
    return m_entries->rowCount();
}

QString ListControl::List(int index) const
{
    // value() gives empty text for an index out of range, including -1.
    return m_entries->texts().value(index);
}

int ListControl::ListIndex() const
{
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

void ListControl::setListIndex(int index)
{
    // NoUpdate moves only the current entry and leaves the selection as it is; an index out of
    // range gives an invalid model index and so no current entry.
    selectionModel()->setCurrentIndex(m_entries->index(index), QItemSelectionModel::NoUpdate);
}

QString ListControl::Text() const
{
    return List(ListIndex());
}

bool ListControl::Selected(int index) const
{
    return selectionModel()->isSelected(m_entries->index(index));
}

void ListControl::setSelected(int index, bool selected)
{
    const QModelIndex entry = m_entries->index(index);
    // Select through setCurrentIndex also makes the entry current; deselecting leaves the current
    // entry where it is.
    if (selected)
        selectionModel()->setCurrentIndex(entry, QItemSelectionModel::Select);
    else
        selectionModel()->select(entry, QItemSelectionModel::Deselect);
}

QList<int> ListControl::selectedRows() const
{
    // Selection ranges may overlap, so rows are sorted and made unique: ranges 2-4 and 3-5 give 2,
    // 3, 4, 5.
    QList<int> rows;
    for (const QItemSelectionRange &range : selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.append(row);
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void ListControl::selectAllEntries()
{
    if (ListCount() == 0)
        return;
    const QModelIndex last = m_entries->index(ListCount() - 1);
    // The last entry is made current first, then one range covering every row replaces the
    // selection.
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
    // rows must be ascending and free of duplicates, as one cursor walks them alongside the
    // entries: with five entries and rows 1 and 3, entries 0, 2 and 4 are kept.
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
    // The reset clears the selection.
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
    // The base handler runs first, so the selection already holds the click's result when Click is
    // emitted.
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
    const int before = ListIndex();
    QListView::keyPressEvent(event);
    // Only a move of the current entry counts: an up arrow on the first row emits nothing.
    if (ListIndex() != before)
        emit Click();
}
