#pragma once

#include "page/columnnumber.h"
#include "page/pagedocument.h"

#include <QFile>
#include <QTest>

// What the suites that write pages share: documents as the window gives them, files read and written
// whole.

// A document as the window gives it: its column text read by the field's rule (any text with no
// entries).
inline PageDocument contentWith(const QStringList &entries, const QString &columnText)
{
    PageDocument content;
    content.entries = entries;
    content.columnText = parseColumnNumber(columnText) ? columnText : QStringLiteral("1");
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
