#pragma once

#include <QDir>
#include <QListWidget>

// The directory list: the open directory's ancestors down to it, then its subdirectories.
// Opening one (double-click or Enter) makes it the open directory.
class DirectoryList : public QListWidget
{
    Q_OBJECT

public:
    explicit DirectoryList(QWidget *parent = nullptr);

    // In the system's own form: "C:\\Docs" on Windows.
    QString Path() const { return QDir::toNativeSeparators(m_path); }
    // Opens a directory and reports Change; a directory that cannot be read leaves the list
    // as it was and returns false.
    bool setPath(const QString &path);

signals:
    void Change();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void openItem(QListWidgetItem *item);

    QString m_path;
};
