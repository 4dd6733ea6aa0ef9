// Times writing the modern page of 100,000 entries with their details and no thumbnails. With
// "--pages FOLDER [ENTRIES]" it instead writes that page and the design's page of the same entries
// (100,000 unless ENTRIES says) there, for the browser figures of bench/browserbench.mjs.
#include "page/modernpage.h"
#include "page/classicpage.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

namespace {

constexpr int defaultEntryCount = 100000;
constexpr int runs = 7;

// Paths of about 40 characters, every tenth with Chinese characters, with details as the
// thumbnails library gathers them; every hundredth is missing.
struct Sample
{
    PageDocument document;
    QList<EntryDetails> details;
};

Sample sampleRequest(int entryCount)
{
    Sample request;
    request.document.columnText = QStringLiteral("3");
    request.document.entries.reserve(entryCount);
    request.details.reserve(entryCount);
    const QDateTime start(QDate(2026, 7, 1), QTime(9, 30), Qt::UTC);
    for (int i = 0; i < entryCount; ++i) {
        request.document.entries << (i % 10 == 0
                                        ? QStringLiteral("/home/user/照片/二零二六年夏天/%1.txt").arg(i, 6, 10, QLatin1Char('0'))
                                        : QStringLiteral("/home/user/Documents/2026-summer/notes_%1.txt").arg(i, 6, 10, QLatin1Char('0')));
        EntryDetails details;
        details.kindText = QStringLiteral("纯文本文档");
        details.kind = EntryDetails::Kind::Text;
        const bool present = i % 100 != 0;
        details.presence = present ? EntryDetails::Presence::Present : EntryDetails::Presence::Missing;
        details.size = present ? qint64(i) * 37 : -1;
        details.modified = present ? start.addSecs(i * 60) : QDateTime();
        request.details << details;
    }
    return request;
}

void writeOrDie(const QString &fileName, const Sample &request)
{
    QString error;
    if (!ModernPage::write(fileName, request.document, EntryDetailsList(request.details), &error))
        qFatal("%s", qPrintable(error));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() >= 3 && arguments.at(1) == QLatin1String("--pages")) {
        const Sample request = sampleRequest(arguments.size() > 3 ? arguments.at(3).toInt() : defaultEntryCount);
        const QDir folder(arguments.at(2));
        writeOrDie(folder.filePath(QStringLiteral("modern.html")), request);
        QString error;
        if (!ClassicPage::write(folder.filePath(QStringLiteral("design.htm")), request.document, &error))
            qFatal("%s", qPrintable(error));
        return 0;
    }
    const Sample request = sampleRequest(defaultEntryCount);
    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral("page.html"));
    QList<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        writeOrDie(page, request);
        times << timer.nsecsElapsed() / 1e6;
    }
    std::sort(times.begin(), times.end());
    QTextStream(stdout) << QStringLiteral("modern entries=%1 write_ms=%2 bytes=%3")
                               .arg(defaultEntryCount)
                               .arg(times.at(runs / 2), 0, 'f', 1)
                               .arg(QFileInfo(page).size())
                        << Qt::endl;
    return 0;
}
