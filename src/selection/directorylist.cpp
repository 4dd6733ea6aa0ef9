/*
 * A directory chooser list: the ancestors of the current directory down to itself, each indented
 * one step deeper, then its subdirectories one step deeper again. setPath rebuilds the whole list
 * from a path, and activating an entry or pressing Enter calls setPath with that entry's stored
 * path. Change is emitted only when the directory actually changes.
 */
#include "directorylist.h"

#include "files/directoryfiles.h"
#include "foldericons.h"

#include <QDir>
#include <QKeyEvent>

namespace {

// Each item keeps its full path in this role, apart from the indented text it shows.
constexpr int pathRole = Qt::UserRole;

// Worked out on the text alone, so that names which are not UTF-8 keep their bytes.
QStringList ancestorsDownTo(const QString &cleanAbsolutePath)
{
    // Climbing by "/.." until the root gives, for "/usr/share/doc", the chain "/", "/usr",
    // "/usr/share", "/usr/share/doc".
    QStringList chain{cleanAbsolutePath};
    QString path = cleanAbsolutePath;
    while (!QDir(path).isRoot()) {
        path = QDir::cleanPath(path + QStringLiteral("/.."));
        chain.prepend(path);
    }
    return chain;
}

QString childPath(const QString &directory, const QString &name)
{
    // The root already ends with a slash, so "/" and "usr" give "/usr" rather than "//usr".
    return directory.endsWith(QLatin1Char('/')) ? directory + name : directory + QLatin1Char('/') + name;
}

QString displayName(const QString &path)
{
    const QString name = QDir(path).dirName();
    // A root has no directory name, so it shows its whole path, such as "/" or "C:\".
    return name.isEmpty() ? QDir::toNativeSeparators(path) : name;
}

} // namespace

DirectoryList::DirectoryList(QWidget *parent)
    : QListWidget(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setIconSize(QSize(16, 16));
    connect(this, &QListWidget::itemActivated, this, &DirectoryList::openItem);
}

bool DirectoryList::setPath(const QString &path)
{
    const QString absolute = QDir::cleanPath(QDir(path).absolutePath());
    std::optional<QStringList> subdirectories = subdirectoriesOf(absolute);
    // When no list of subdirectories comes back, the shown list and path are left as they were.
    if (!subdirectories)
        return false;
    sortNames(*subdirectories);

    clear();
    const QStringList ancestors = ancestorsDownTo(absolute);
    const FolderIcons icons = FolderIcons::of(style());
    for (qsizetype depth = 0; depth < ancestors.size(); ++depth) {
        // Depth 0 is the root with no indent; each step down adds one space.
        auto *item = new QListWidgetItem(icons.open, QString(depth, QLatin1Char(' ')) + displayName(ancestors.at(depth)), this);
        item->setData(pathRole, ancestors.at(depth));
    }
    const QString indent(ancestors.size(), QLatin1Char(' '));
    for (const QString &name : std::as_const(*subdirectories)) {
        auto *item = new QListWidgetItem(icons.closed, indent + name, this);
        item->setData(pathRole, childPath(absolute, name));
    }
    // The current directory is the last ancestor row.
    setCurrentRow(int(ancestors.size() - 1));

    // Opening the directory already shown rebuilds the list but emits no Change.
    const bool changed = absolute != m_path;
    m_path = absolute;
    if (changed)
        emit Change();
    return true;
}

void DirectoryList::keyPressEvent(QKeyEvent *event)
{
    // Enter opens the current directory, as a double-click does.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentItem()) {
        openItem(currentItem());
        return;
    }
    QListWidget::keyPressEvent(event);
}

void DirectoryList::openItem(QListWidgetItem *item)
{
    // The stored path, not the shown text, is opened, so indentation never reaches the path.
    setPath(item->data(pathRole).toString());
}

#include "moc_directorylist.cpp"
