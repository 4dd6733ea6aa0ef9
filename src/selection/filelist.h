#pragma once

#include "controls/listcontrol.h"

#include <QDir>

// The file list: the files of one directory (no hidden files, no directories), sorted by name.
class FileList : public ListControl
{
    Q_OBJECT

public:
    explicit FileList(QWidget *parent = nullptr);

    // In the system's own form: "C:\\Docs" on Windows.
    QString Path() const { return QDir::toNativeSeparators(m_path); }
    // Lists a directory's files with none selected; the directory already listed keeps its
    // entries and selection. A directory that cannot be read leaves the list as it was.
    bool setPath(const QString &path);
    QString FileName() const { return Text(); } // the current entry's bare name, or empty text

private:
    QString m_path;
};
