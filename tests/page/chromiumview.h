#pragma once

// What headless Chromium makes of a generated page: the decoded title, the table's shape, and
// for each link the content that the browser fetched from the link's target.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QUrl>

struct ChromiumView
{
    QString title;
    QList<int> rowLengths;
    QStringList fetched;  // what each link's target holds, in page order; "<none>" when unreachable
    QString failure;      // set when the browser gave no report
};

namespace ChromiumViewDetail {

// A frame loads the page; a script follows every link with a request of its own and reports,
// percent-encoded so that the dumped document carries it unchanged.
inline QByteArray harness(const QString &pageFileName)
{
    return R"(<!DOCTYPE html>
<html><body><div id='report'></div>
<iframe id='page' src=')" + QUrl::toPercentEncoding(pageFileName) + R"('
 onload="const d = this.contentDocument;
         const fetched = Array.from(d.querySelectorAll('td a'), a => {
           try {
             const request = new XMLHttpRequest();
             request.open('GET', a.href, false);
             request.send();
             return request.responseText;
           } catch (e) { return '<none>'; }
         });
         const report = {
           title: d.querySelector('p font').textContent,
           fetched: fetched,
           rows: Array.from(d.querySelectorAll('tr'), r => r.cells.length)
         };
         document.getElementById('report').textContent =
           'REPORT[' + encodeURIComponent(JSON.stringify(report)) + ']';"></iframe>
</body></html>)";
}

} // namespace ChromiumViewDetail

inline ChromiumView viewInChromium(const QString &pagePath, const QString &profileFolder)
{
    ChromiumView view;
    const QFileInfo page(pagePath);
    QFile harnessFile(page.dir().filePath(QStringLiteral("listweave-harness.html")));
    if (!harnessFile.open(QIODevice::WriteOnly)) {
        view.failure = harnessFile.errorString();
        return view;
    }
    harnessFile.write(ChromiumViewDetail::harness(page.fileName()));
    harnessFile.close();

    QProcess chromium;
    chromium.start(QStringLiteral(CHROMIUM_EXECUTABLE),
                   {"--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                    "--disable-background-networking", "--disable-component-update", "--disable-sync",
                    "--allow-file-access-from-files", "--virtual-time-budget=5000",
                    "--user-data-dir=" + profileFolder, "--dump-dom",
                    QUrl::fromLocalFile(harnessFile.fileName()).toString()});
    chromium.waitForFinished(60000);
    harnessFile.remove();
    const QString dom = QString::fromUtf8(chromium.readAllStandardOutput());
    const qsizetype start = dom.indexOf(QStringLiteral("REPORT["));
    if (start < 0) {
        view.failure = dom + QString::fromUtf8(chromium.readAllStandardError());
        return view;
    }
    const qsizetype end = dom.indexOf(QLatin1Char(']'), start);
    const QJsonObject report =
        QJsonDocument::fromJson(QUrl::fromPercentEncoding(dom.mid(start + 7, end - start - 7).toUtf8()).toUtf8())
            .object();
    view.title = report.value("title").toString();
    for (const QJsonValue &content : report.value("fetched").toArray())
        view.fetched << content.toString();
    for (const QJsonValue &length : report.value("rows").toArray())
        view.rowLengths << length.toInt();
    return view;
}
