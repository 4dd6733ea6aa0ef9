#pragma once

#include "page/columnnumber.h"
#include "page/pagecontent.h"

#include <QFile>
#include <QTest>

// What the suites that write pages share: content as the window gives it, files read and written
// whole.

inline const QString contact = QStringLiteral("someone@example.org");

// Content as the window gives it: the column text read by the field's rule (any text with no entries).
inline PageContent contentWith(const QStringList &entries, const QString &columnText)
{
    PageContent content;
    content.entries = entries;
    content.cellsPerRow = cellsPerRow(parseColumnNumber(columnText).value_or(1));
    content.contactAddress = contact;
    return content;
}

inline QByteArray readAll(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeFile(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}
