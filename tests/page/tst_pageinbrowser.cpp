// Loads a generated page in headless Chromium: the title decodes as written, the table has its
// shape, and every link fetches its own file, whatever the file's name.
#include "page/chromiumview.h"
#include "system/filenamebytes.h"
#include "page/hostilenames.h"
#include "page/classicpage.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

class TestPageInBrowser : public QObject
{
    Q_OBJECT

private slots:
    void everyLinkFetchesItsOwnFile();
};

void TestPageInBrowser::everyLinkFetchesItsOwnFile()
{
    const QStringList names = hostileFileNames();
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("files")));
    PageDocument content;
    content.columnText = QStringLiteral("3");
    // QTemporaryDir cannot remove a name that is not UTF-8, so every file goes by its bytes.
    const auto removeFiles = qScopeGuard([&content] {
        for (const QString &path : std::as_const(content.entries))
            std::remove(encodeFileName(path).constData());
    });
    QStringList expected;
    for (const QString &name : names) {
        const QString path = dir.filePath(QStringLiteral("files/") + name);
        expected << QStringLiteral("file %1").arg(expected.size());
        QVERIFY2(createFileByBytes(path, expected.last().toUtf8()), qPrintable(path));
        content.entries << path;
    }
    const QString page = dir.filePath(QStringLiteral("page.htm"));
    QString error;
    QVERIFY(ClassicPage::write(page, content, &error));

    const ChromiumView view = viewInChromium(page, dir.filePath(QStringLiteral("profile")));
    QVERIFY2(view.failure.isEmpty(), qPrintable(view.failure));
    QCOMPARE(view.title, QStringLiteral("一览众山小"));
    QCOMPARE(view.fetched, expected);
    QCOMPARE(view.rowLengths, QList<int>({3, 3, 3, 3, 3, 3}));
}

QTEST_GUILESS_MAIN(TestPageInBrowser)
#include "tst_pageinbrowser.moc"
