/*
 * Reads thumbnailer key files from each data folder's thumbnailers subfolder into a list of Exec
 * lines and MIME types, then answers which one handles a MIME type. The constructor fills the list
 * once, and the first folder wins for each file name; forType keeps lookUp's answer for each type
 * name under a mutex.
 */
#include "thumbnailerregistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeType>
#include <QSet>
#include <QStandardPaths>

#include <optional>

namespace {

// More than any thumbnailer's key file holds: a larger one is not read.
constexpr qint64 largestKeyFile = 64 * 1024;

// A key file's value with its escapes undone: \s, \n, \t, \r and \\.
QString unescapedValue(QStringView value)
{
    QString text;
    text.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        // A backslash ending the value has nothing to escape and is kept.
        if (value[i] != QLatin1Char('\\') || i + 1 == value.size()) {
            text += value[i];
            continue;
        }
        // The pair becomes one character: "a\sb" gives "a b", and an unknown "\q" gives "q".
        switch (value[++i].unicode()) {
        case 's':
            text += QLatin1Char(' ');
            break;
        case 'n':
            text += QLatin1Char('\n');
            break;
        case 't':
            text += QLatin1Char('\t');
            break;
        case 'r':
            text += QLatin1Char('\r');
            break;
        default: // \\, and \; in lists, which no MIME type holds
            text += value[i];
        }
    }
    return text;
}

// An absolute path must itself be executable; a bare name is searched for in PATH.
bool isInstalled(const QString &program)
{
    if (QDir::isAbsolutePath(program))
        return QFileInfo(program).isExecutable();
    return !QStandardPaths::findExecutable(program).isEmpty();
}

// The thumbnailer a key file describes, when it is whole and its program is installed.
std::optional<Thumbnailer> readThumbnailer(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > largestKeyFile)
        return std::nullopt;
    Thumbnailer thumbnailer;
    QString tryExec;
    bool inEntry = false;
    for (const QByteArray &rawLine : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(rawLine).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            // Any other group header ends the entry, so its keys are skipped until the entry's
            // header comes again.
            inEntry = line == QLatin1String("[Thumbnailer Entry]");
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (!inEntry || equals < 0)
            continue;
        const QStringView key = QStringView(line).left(equals).trimmed();
        const QString value = unescapedValue(QStringView(line).mid(equals + 1).trimmed());
        // Keys match exactly, so a localised Exec[de] is ignored; a repeated key keeps its last
        // value.
        if (key == QLatin1String("Exec"))
            thumbnailer.exec = value;
        else if (key == QLatin1String("TryExec"))
            tryExec = value;
        else if (key == QLatin1String("MimeType"))
            thumbnailer.mimeTypes = value.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    }
    // A missing TryExec does not count against the file; MimeType was split skipping empty parts,
    // so "a;;b;" gives two types.
    if (thumbnailer.exec.isEmpty() || thumbnailer.mimeTypes.isEmpty() || (!tryExec.isEmpty() && !isInstalled(tryExec)))
        return std::nullopt;
    return thumbnailer;
}

// An empty variable takes the fallback, but one holding only relative entries gives an empty list,
// not the fallback.
QStringList absoluteFolders(const QString &list, const QString &fallback)
{
    QStringList folders;
    for (const QString &folder : (list.isEmpty() ? fallback : list).split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (QDir::isAbsolutePath(folder))
            folders += folder;
    }
    return folders;
}

} // namespace

QStringList ThumbnailerRegistry::desktopDataFolders()
{
    return absoluteFolders(qEnvironmentVariable("XDG_DATA_HOME"), QDir::homePath() + QStringLiteral("/.local/share"))
           + absoluteFolders(qEnvironmentVariable("XDG_DATA_DIRS"), QStringLiteral("/usr/local/share:/usr/share"));
}

ThumbnailerRegistry::ThumbnailerRegistry(const QStringList &dataFolders)
{
    QSet<QString> seen;
    for (const QString &dataFolder : dataFolders) {
        const QDir folder(dataFolder + QStringLiteral("/thumbnailers"));
        for (const QString &name : folder.entryList({QStringLiteral("*.thumbnailer")}, QDir::Files | QDir::Readable, QDir::Name)) {
            if (seen.contains(name))
                continue;
            // Marked before parsing, so a broken or incomplete file still hides files of the same
            // name in later folders.
            seen.insert(name);
            if (std::optional<Thumbnailer> thumbnailer = readThumbnailer(folder.filePath(name)))
                m_thumbnailers += std::move(*thumbnailer);
        }
    }
}

const Thumbnailer *ThumbnailerRegistry::forType(const QMimeType &mime) const
{
    // Asked for every file of a gathering, by all its workers: with nothing installed, no lock.
    if (m_thumbnailers.empty())
        return nullptr;
    // m_thumbnailers is filled only by the constructor, so the pointers kept in m_found stay
    // valid.
    const QMutexLocker locker(&m_foundLock);
    const auto found = m_found.constFind(mime.name());
    if (found != m_found.cend())
        return *found;
    // Null answers are kept too, so a type no thumbnailer handles is looked up once.
    return m_found.insert(mime.name(), lookUp(mime)).value();
}

const Thumbnailer *ThumbnailerRegistry::lookUp(const QMimeType &mime) const
{
    const QStringList names = QStringList(mime.name()) + mime.aliases();
    for (const Thumbnailer &thumbnailer : m_thumbnailers) {
        for (const QString &type : thumbnailer.mimeTypes) {
            if (names.contains(type, Qt::CaseInsensitive))
                return &thumbnailer;
        }
    }
    // Reached only when no thumbnailer names the type or an alias, so a later file naming it beats
    // an earlier one naming a parent type.
    for (const Thumbnailer &thumbnailer : m_thumbnailers) {
        for (const QString &type : thumbnailer.mimeTypes) {
            if (mime.inherits(type))
                return &thumbnailer;
        }
    }
    return nullptr;
}
