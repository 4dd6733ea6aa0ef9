#pragma once

#include <QAbstractListModel>
#include <QListView>
#include <QStringList>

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
// clicks and the keyboard's moves; DblClick a double-click on an entry.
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

    bool Selected(int index) const;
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

signals:
    void Click();
    void DblClick();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    ListEntries *m_entries;
};
