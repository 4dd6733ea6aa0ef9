#include "filekinds.h"

#include <QDir>
#include <QImageReader>
#include <QVarLengthArray>

namespace {

// Names kept apart by their shape; past this many, a name is asked of the database each time, so
// that a folder of names that share nothing costs no more memory than it saves time.
constexpr qsizetype shapesKept = 100000;

// Writes the name with every digit before its first dot as a zero to shape, which holds as many
// characters: "IMG_0412.JPG" and "IMG_0413.JPG" are of one kind. The database's patterns look at
// digits there only as "any digit" ("[0-9]"), while after the first dot a digit may be part of an
// extension ("*.mp3", "*.7z.001"), so those stay.
void writeNameShape(QStringView name, QChar *shape)
{
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    const qsizetype end = dot < 0 ? name.size() : dot;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        shape[i] = i < end && c >= u'1' && c <= u'9' ? QChar(u'0') : c;
    }
}

QString nameShape(QStringView name)
{
    QString shape(name.size(), Qt::Uninitialized);
    writeNameShape(name, shape.data());
    return shape;
}

QStringView bareName(const QString &path)
{
    qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (QDir::separator() != QLatin1Char('/'))
        slash = std::max(slash, path.lastIndexOf(QDir::separator()));
    return QStringView(path).sliced(slash + 1);
}

EntryDetails::Kind broadKind(const QMimeType &mime)
{
    const QString name = mime.name();
    if (mime.inherits(QStringLiteral("inode/directory")))
        return EntryDetails::Kind::Folder;
    if (name.startsWith(QLatin1String("image/")))
        return EntryDetails::Kind::Image;
    if (name.startsWith(QLatin1String("audio/")))
        return EntryDetails::Kind::Audio;
    if (name.startsWith(QLatin1String("video/")))
        return EntryDetails::Kind::Video;
    if (mime.inherits(QStringLiteral("text/plain")))
        return EntryDetails::Kind::Text;
    static const QStringList archives = {QStringLiteral("application/zip"), QStringLiteral("application/x-tar"),
                                         QStringLiteral("application/x-7z-compressed"),
                                         QStringLiteral("application/vnd.rar"), QStringLiteral("application/gzip"),
                                         QStringLiteral("application/x-xz"), QStringLiteral("application/x-bzip2")};
    for (const QString &archive : archives) {
        if (mime.inherits(archive))
            return EntryDetails::Kind::Archive;
    }
    return EntryDetails::Kind::File;
}

bool hasThumbnailDecoder(const QMimeType &mime)
{
    static const QList<QByteArray> decodable = QImageReader::supportedMimeTypes();
    return decodable.contains(mime.name().toLatin1());
}

} // namespace

FileKinds::Kind FileKinds::ofName(const QString &path) const
{
    const QString shape = nameShape(bareName(path));
    {
        const QReadLocker locker(&m_lock);
        const auto known = m_byName.constFind(shape);
        if (known != m_byName.cend())
            return *known;
    }
    const QMimeType mime = m_mimes.mimeTypeForFile(shape, QMimeDatabase::MatchExtension);
    const Kind kind = described(mime);
    const QWriteLocker locker(&m_lock);
    if (m_byName.size() < shapesKept)
        m_byName.insert(shape, kind);
    return kind;
}

const FileKinds::Kind &FileKinds::Recent::ofName(const QString &path)
{
    const QStringView name = bareName(path);
    QVarLengthArray<QChar, 256> shapeBuffer(name.size());
    writeNameShape(name, shapeBuffer.data());
    const QStringView shape(shapeBuffer.constData(), shapeBuffer.size());
    for (const Known &known : m_known) {
        if (known.shape == shape)
            return known.kind;
    }
    constexpr std::size_t kept = 16;
    Kind kind = m_kinds.ofName(path);
    kind.text = QString(kind.text.constData(), kind.text.size()); // this thread's own
    Known &slot = m_known.size() < kept ? m_known.emplace_back() : m_known[m_replaced++ % kept];
    slot = {shape.toString(), std::move(kind)};
    return slot.kind;
}

FileKinds::Kind FileKinds::ofContent(QIODevice *file) const
{
    const qint64 position = file->pos();
    const QMimeType mime = m_mimes.mimeTypeForData(file);
    file->seek(position);
    return described(mime);
}

FileKinds::Kind FileKinds::ofType(const QString &mimeName) const
{
    return described(m_mimes.mimeTypeForName(mimeName));
}

FileKinds::Kind FileKinds::described(const QMimeType &mime) const
{
    const QString name = mime.name();
    {
        const QReadLocker locker(&m_lock);
        const auto known = m_byType.constFind(name);
        if (known != m_byType.cend())
            return *known;
    }
    const Kind kind{mime.comment(), broadKind(mime), hasThumbnailDecoder(mime), mime.isDefault(), mime};
    const QWriteLocker locker(&m_lock);
    m_byType.insert(name, kind);
    return kind;
}
