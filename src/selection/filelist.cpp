#include "filelist.h"

#include "platform/directoryfiles.h"

#include <QDir>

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
    std::optional<QStringList> files = filesInDirectory(absolute);
    if (!files)
        return false;
    QStringList &names = *files;
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
    m_path = absolute;
    setEntries(names);
    return true;
}
