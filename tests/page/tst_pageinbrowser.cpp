// Loads a generated page in headless Chromium and checks what a browser makes of it: the decoded
// title, where each link leads, and the table's shape.
#include "page/filenamebytes.h"
#include "page/pagewriter.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <cstdio>

namespace {

// A frame loads the page, and a script reports what the browser made of it, percent-encoded so
// that the dumped document carries it unchanged.
const char harness[] = R"(<!DOCTYPE html>
<html><body><div id='report'></div>
<iframe id='page' src='page.htm'
 onload="const d = this.contentDocument;
         const report = {
           title: d.querySelector('p font').textContent,
           links: Array.from(d.querySelectorAll('td a'), a => a.href),
           rows: Array.from(d.querySelectorAll('tr'), r => r.cells.length)
         };
         document.getElementById('report').textContent =
           'REPORT[' + encodeURIComponent(JSON.stringify(report)) + ']';"></iframe>
</body></html>)";

} // namespace

class TestPageInBrowser : public QObject
{
    Q_OBJECT

private slots:
    void linksResolveToTheirFiles();
};

void TestPageInBrowser::linksResolveToTheirFiles()
{
    QTemporaryDir dir;
    const QStringList names = {QStringLiteral("plain.txt"), QStringLiteral("a b.txt"),
                               QStringLiteral("x#1.txt"),   QStringLiteral("50%.txt"),
                               QStringLiteral("why?.txt"),  QStringLiteral("it's.txt"),
                               QStringLiteral("R&D.txt"),   QStringLiteral("一览 众山.txt")};
    QDir(dir.path()).mkdir(QStringLiteral("files"));
    PageContent content;
    content.columnText = QStringLiteral("3");
    content.contactAddress = QStringLiteral("someone@example.org");
    for (const QString &name : names) {
        const QString path = dir.filePath(QStringLiteral("files/") + name);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        content.entries << path;
    }
    // A name whose bytes are not UTF-8, held as the file list holds it.
    const QByteArray rawName = QFile::encodeName(dir.filePath(QStringLiteral("files"))) + "/bad\xFF.txt";
    QFile rawFile;
    QVERIFY(rawFile.open(::fopen(rawName.constData(), "w"), QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
    rawFile.close();
    content.entries << decodeFileName(rawName);

    QString error;
    QCOMPARE(PageWriter::write(dir.filePath(QStringLiteral("page.htm")), content, &error),
             PageWriter::Result::Written);
    QFile harnessFile(dir.filePath(QStringLiteral("harness.html")));
    QVERIFY(harnessFile.open(QIODevice::WriteOnly));
    harnessFile.write(harness);
    harnessFile.close();

    QProcess chromium;
    chromium.start(QStringLiteral(CHROMIUM_EXECUTABLE),
                   {"--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                    "--disable-background-networking", "--disable-component-update", "--disable-sync",
                    "--allow-file-access-from-files", "--virtual-time-budget=5000",
                    "--user-data-dir=" + dir.filePath(QStringLiteral("profile")), "--dump-dom",
                    QUrl::fromLocalFile(harnessFile.fileName()).toString()});
    QVERIFY(chromium.waitForFinished(60000));
    const QString dom = QString::fromUtf8(chromium.readAllStandardOutput());
    const qsizetype start = dom.indexOf(QStringLiteral("REPORT["));
    QVERIFY2(start >= 0, qPrintable(dom + chromium.readAllStandardError()));
    const qsizetype end = dom.indexOf(QLatin1Char(']'), start);
    const QJsonObject report =
        QJsonDocument::fromJson(QUrl::fromPercentEncoding(dom.mid(start + 7, end - start - 7).toUtf8()).toUtf8())
            .object();

    QCOMPARE(report.value("title").toString(), QStringLiteral("一览众山小"));
    const QJsonArray links = report.value("links").toArray();
    QCOMPARE(links.size(), names.size() + 1);
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(QUrl(links.at(i).toString()).toLocalFile(), content.entries.at(i));
    const QUrl rawLink(links.last().toString());
    QCOMPARE(QByteArray::fromPercentEncoding(rawLink.path(QUrl::FullyEncoded).toLatin1()), rawName);
    QCOMPARE(report.value("rows").toArray(), QJsonArray({3, 3, 3}));
}

QTEST_GUILESS_MAIN(TestPageInBrowser)
#include "tst_pageinbrowser.moc"
