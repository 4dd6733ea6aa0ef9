#include "filelist.h"

#include <QDir>
#include <QDirIterator>

FileList::FileList(QWidget *parent)
    : ListControl(parent)
{
}

bool FileList::setPath(const QString &path)
{
    const QDir dir(path);
    const QString absolute = QDir::cleanPath(dir.absolutePath());
    if (absolute == m_path)
        return true;
    if (!dir.exists() || !dir.isReadable())
        return false;
    QStringList names;
    QDirIterator files(absolute, QDir::Files);
    while (files.hasNext()) {
        files.next();
        names.append(files.fileName());
    }
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
    m_path = absolute;
    setEntries(names);
    return true;
}
