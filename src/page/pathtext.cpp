#include "pathtext.h"

#include "system/filenamebytes.h"
#include "system/localpaths.h"

#include <QDir>

namespace {

QChar separator()
{
    return QDir::separator();
}

QString bareFileName(const QString &entry)
{
    return entry.mid(entry.lastIndexOf(separator()) + 1);
}

// Scans from the right end, cutting every extension, until the last separator is met. Right after
// a cut the new last character is tested against the separator only, so "report..txt" keeps one
// dot ("report.") while "report...txt" loses all three.
QString captionScan(const QString &entry)
{
    QStringView s(entry);
    qsizetype n = 1;
    while (n <= s.size()) {
        const QChar first = s.at(s.size() - n);
        if (first == QLatin1Char('.')) {
            s.chop(n);
            if (s.isEmpty() || s.back() == separator())
                return QString();
            n = 2;
        } else if (first == separator()) {
            return s.right(n - 1).toString();
        } else {
            ++n;
        }
    }
    return s.toString(); // no separator: the text is a bare file name
}

} // namespace

QString fpath(const QString &fp)
{
    return fp.endsWith(separator()) ? fp : fp + separator();
}

QString onlyname(const QString &ofn, bool shortCaptions)
{
    if (!shortCaptions)
        return ofn;
    const QString caption = captionScan(ofn);
    // A name that starts with a dot (".profile") would leave nothing to click on.
    return caption.isEmpty() ? bareFileName(ofn) : caption;
}

QString relativeLinkPath(const QString &relativePath)
{
    const qsizetype slash = relativePath.indexOf(QLatin1Char('/'));
    const QStringView firstSegment = QStringView(relativePath).first(slash < 0 ? relativePath.size() : slash);
    return firstSegment.contains(QLatin1Char(':')) ? QStringLiteral("./") + relativePath : relativePath;
}

std::optional<LinkedEntry> linkedEntry(QByteArrayView bytes, const QString &pageFolder)
{
    if (bytes.isEmpty() || bytes.contains('\0'))
        return std::nullopt;
    const QString path = decodeFileName(bytes);
    return LinkedEntry{absoluteCleanPath(path, pageFolder), !isAbsoluteLocalPath(path)};
}
