#pragma once

#include <QAbstractListModel>
#include <QListView>
#include <QStringList>
#include <QUrl>

// The texts of a list control. Changes come in bulk, so a hundred thousand entries are added,
// removed or replaced at once.
class ListEntries : public QAbstractListModel
{
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    const QStringList &texts() const { return m_texts; }
    void append(const QStringList &texts);
    void removeAt(int row);
    void replace(const QStringList &texts);

private:
    QStringList m_texts;
};

// A list box with extended multi-selection: an ordered list of texts, a selection, and a current
// entry. Selecting an entry by program makes it the current entry. Click reports the user's mouse
// clicks and the keyboard's moves; DblClick a double-click on an entry; returnPressed and
// deletePressed the Enter and Delete keys.
// Members that the classic list box has keep its names and behave as there (ListCount, AddItem,
// RemoveItem, Clear, Text, Click); what this program adds is named in Qt's style and
// works on many entries at once (entries, addItems, removeRows, moveSelectedRows).
class ListControl : public QListView
{
    Q_OBJECT

public:
    explicit ListControl(QWidget *parent = nullptr);

    int ListCount() const;
    QString List(int index) const;
    const QStringList &entries() const { return m_entries->texts(); }
    int ListIndex() const; // -1 when there is no current entry
    void setListIndex(int index);
    QString Text() const;  // the current entry's text, or empty text

    void setSelected(int index, bool selected);
    QList<int> selectedRows() const; // ascending
    // Selects every entry and makes the last one current.
    void selectAllEntries();

    void AddItem(const QString &text);
    void addItems(const QStringList &texts);
    void RemoveItem(int index);
    // Removes the rows (ascending) in one step; nothing stays selected.
    void removeRows(const QList<int> &rows);
    void Clear();
    void setEntries(const QStringList &texts);

    // Lets the user move the selected entries: by dragging them inside the list, and one step
    // at a time with Ctrl+Up and Ctrl+Down.
    void setReorderable(bool reorderable);
    // Moves the selected entries, in their order, to stand before row (ListCount() for the end).
    // They stay selected, and the current entry stays with its text.
    void moveSelectedRows(int destination);
    // Moves each selected entry one step up (-1) or down (+1) past an entry that is not selected.
    void moveSelectedRowsOneStep(int step);
    // Lets files from other programs be dropped on the list; they are reported by urlsDropped.
    void setAcceptsFileDrops(bool accepts);

signals:
    void Click();
    void DblClick();
    void returnPressed();
    void deletePressed();
    void urlsDropped(const QList<QUrl> &urls);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    bool acceptsDrop(const QDropEvent *event) const;
    // Puts the entries in the order of oldRows (each old row once), keeping the selection and the
    // current entry with their texts.
    void reorder(const QList<int> &oldRows);

    ListEntries *m_entries;
    bool m_reorderable = false;
    bool m_acceptsFileDrops = false;
};
