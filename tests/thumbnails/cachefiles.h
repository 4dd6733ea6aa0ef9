#pragma once

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QString>
#include <QTest>

#include <sys/stat.h>

// Files as the tests of thumbnails make them, and the places of the desktop's thumbnail cache.

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline void setModified(const QString &path, qint64 seconds)
{
    QFile touched(path);
    QVERIFY(touched.open(QIODevice::ReadWrite));
    QVERIFY(touched.setFileTime(QDateTime::fromSecsSinceEpoch(seconds), QFileDevice::FileModificationTime));
}

// The permission bits of a file or folder, as stat gives them.
inline int permissionsOf(const QString &path)
{
    struct stat status;
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 07777) : -1;
}

// Where Listweave records the files no thumbnail could be made of, in the cache's fail folder.
inline const QString failureFolder = QStringLiteral("listweave-" LISTWEAVE_VERSION_TEXT);

// The file that the cache's folder (such as "large", or "fail/" + failureFolder) holds for uri.
inline QString cachedFile(const QString &root, const QString &folder, const QByteArray &uri)
{
    return root + QLatin1Char('/') + folder + QLatin1Char('/')
           + QString::fromLatin1(QCryptographicHash::hash(uri, QCryptographicHash::Md5).toHex()) + QStringLiteral(".png");
}
