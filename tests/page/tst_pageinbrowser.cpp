// Loads a generated page in headless Chromium: the title decodes as written, the table has its
// shape, and every link fetches its own file, whatever the file's name.
#include "page/chromiumview.h"
#include "page/filenamebytes.h"
#include "page/pagewriter.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

// Creates a file by the exact bytes of its name, as the file list holds it.
bool createFile(const QString &path, const QByteArray &content)
{
    FILE *file = std::fopen(encodeFileName(path).constData(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(content.constData(), 1, size_t(content.size()), file) == size_t(content.size());
    return std::fclose(file) == 0 && written;
}

} // namespace

class TestPageInBrowser : public QObject
{
    Q_OBJECT

private slots:
    void everyLinkFetchesItsOwnFile();
};

void TestPageInBrowser::everyLinkFetchesItsOwnFile()
{
    // Names that once linked to another file or to nothing: URL syntax, spaces at the end, a
    // byte-order mark, characters above U+FFFF, private-use characters whose GB18030 bytes a
    // browser reads back differently, and bytes that are not UTF-8.
    const QStringList names = {
        QStringLiteral("plain.txt"), QStringLiteral("a b.txt"), QStringLiteral("x#1.txt"),
        QStringLiteral("50%.txt"), QStringLiteral("why?.txt"), QStringLiteral("it's.txt"),
        QStringLiteral("R&D.txt"), QStringLiteral("一览 众山.txt"), QStringLiteral("poo💩.txt"),
        QStringLiteral("📁𠂇.txt"), QStringLiteral("bom\uFEFF.txt"), QStringLiteral("bom.txt"),
        QStringLiteral("trail.txt "), QStringLiteral("trail.txt"), QStringLiteral("   "),
        QStringLiteral("\uE5E5\uE5E6.txt"), decodeFileName("bad\xFF.txt"), decodeFileName("caf\xE9")};
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("files")));
    PageContent content;
    content.cellsPerRow = 3;
    content.contactAddress = QStringLiteral("someone@example.org");
    // QTemporaryDir cannot remove a name that is not UTF-8, so every file goes by its bytes.
    const auto removeFiles = qScopeGuard([&content] {
        for (const QString &path : std::as_const(content.entries))
            std::remove(encodeFileName(path).constData());
    });
    QStringList expected;
    for (const QString &name : names) {
        const QString path = dir.filePath(QStringLiteral("files/") + name);
        expected << QStringLiteral("file %1").arg(expected.size());
        QVERIFY2(createFile(path, expected.last().toUtf8()), qPrintable(path));
        content.entries << path;
    }
    const QString page = dir.filePath(QStringLiteral("page.htm"));
    QString error;
    QCOMPARE(PageWriter::write(page, content, &error), PageWriter::Result::Written);

    const ChromiumView view = viewInChromium(page, dir.filePath(QStringLiteral("profile")));
    QVERIFY2(view.failure.isEmpty(), qPrintable(view.failure));
    QCOMPARE(view.title, QStringLiteral("一览众山小"));
    QCOMPARE(view.fetched, expected);
    QCOMPARE(view.rowLengths, QList<int>({3, 3, 3, 3, 3, 3}));
}

QTEST_GUILESS_MAIN(TestPageInBrowser)
#include "tst_pageinbrowser.moc"
