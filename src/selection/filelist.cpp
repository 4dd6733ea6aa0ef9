/*
 * Lists one directory's files through ListControl's entries, remembering the directory as an
 * absolute clean path.
 */
#include "filelist.h"

#include "files/directoryfiles.h"

#include <QDir>

FileList::FileList(QWidget *parent)
    : ListControl(parent)
{
}

bool FileList::setPath(const QString &path)
{
    const QDir dir(path);
    const QString absolute = QDir::cleanPath(dir.absolutePath());
    // Asking for the same directory again keeps its entries and selection.
    if (absolute == m_path)
        return true;
    std::optional<QStringList> files = filesInDirectory(absolute);
    // m_path is set only after a successful read.
    if (!files)
        return false;
    sortNames(*files);
    m_path = absolute;
    setEntries(*files);
    return true;
}

#include "moc_filelist.cpp"
