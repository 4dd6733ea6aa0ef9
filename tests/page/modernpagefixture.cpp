// Makes the files and modern pages that tests/browser/modernpage.test.mjs drives in Chromium, and
// prints what the browser should find as JSON. Usage: modernpagefixture FOLDER
//   FOLDER/files/      every hostile name, each holding "file N"
//   links-*.html       those files linked automatically from beside them, from above and from
//                      elsewhere, relatively and absolutely
//   gallery.html       cards of every kind for layout, search, sort, vnu and axe: text files of
//                      growing sizes and scattered dates, an image, a missing file
//   styled.html        a file or two under fonts whose names hold quotes, backslashes, line
//                      breaks and Chinese
//   bidi.html          names holding each control of bidirectional text, and a right-to-left name
//   namesakes.html     files of the same name in different folders, long names of words, of parts
//                      joined by separators and of Chinese, a file of 727.3 KiB, and short names
//   long-first.html    a first name of 220 letters and words, then 500 short ones, across lists
//   photos.html        three pictures with a text file among them, for the viewer
#include "page/hostilenames.h"
#include "page/modernpage.h"
#include "thumbnails/entrydetailsgatherer.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <sys/stat.h>
#include <utime.h>

namespace {

QString writePage(const QString &fileName, const QStringList &entries, LinkStyle links, const QString &cache,
                  const PageStyle &style = PageStyle())
{
    PageDocument request;
    request.style = style;
    request.columnText = QStringLiteral("3");
    request.entries = entries;
    const QList<EntryDetails> details = *EntryDetailsGatherer::gather(entries, {true, cache});
    request.links = links;
    QString error;
    if (!ModernPage::write(fileName, request, EntryDetailsList(details), &error))
        qFatal("%s", qPrintable(error));
    return fileName;
}

void setModified(const QString &path, qint64 seconds)
{
    const struct utimbuf times{seconds, seconds};
    ::utime(encodeFileName(path).constData(), &times);
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2)
        qFatal("usage: modernpagefixture FOLDER");
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const QString cache = folder.filePath(QStringLiteral("cache"));
    folder.mkpath(QStringLiteral("files"));
    folder.mkpath(QStringLiteral("pages"));

    // A colon in the first segment of a relative link must not read as a scheme.
    QStringList names = hostileFileNames();
    names << QStringLiteral("c:x.txt");
    QStringList linked;
    QJsonArray contents;
    for (const QString &name : std::as_const(names)) {
        const QString path = folder.filePath(QStringLiteral("files/") + name);
        contents << QStringLiteral("file %1").arg(contents.size());
        if (!createFileByBytes(path, contents.last().toString().toUtf8()))
            qFatal("cannot create %s", qPrintable(path));
        linked << path;
    }
    QJsonObject pages;
    pages["linksAutoInside"] = writePage(folder.filePath("links-auto-inside.html"), linked, LinkStyle::FormatDefault, cache);
    pages["linksAutoOutside"] = writePage(folder.filePath("pages/links-auto-outside.html"), linked, LinkStyle::FormatDefault, cache);
    pages["linksRelative"] = writePage(folder.filePath("pages/links-relative.html"), linked, LinkStyle::Relative, cache);
    pages["linksBeside"] = writePage(folder.filePath("files/links-beside.html"), linked, LinkStyle::FormatDefault, cache);
    pages["linksAbsolute"] = writePage(folder.filePath("links-absolute.html"), linked, LinkStyle::Absolute, cache);

    // Captions run backwards in list order, sizes grow, and dates follow neither.
    QStringList gallery;
    QJsonArray captions;
    for (int i = 0; i < 24; ++i) {
        const QString caption = QStringLiteral("%1 note %2").arg(QChar(u'z' - i)).arg(i % 2 ? "odd" : "even");
        const QString path = folder.filePath(QStringLiteral("files/") + caption + QStringLiteral(".txt"));
        createFileByBytes(path, QByteArray(100 * (i + 1), 'x'));
        setModified(path, 1700000000 + ((i * 7) % 24) * 86400);
        gallery << path;
        captions << caption;
    }
    QImage photo(320, 200, QImage::Format_RGB32);
    photo.fill(QColor(30, 120, 200));
    const QString photoPath = folder.filePath(QStringLiteral("files/photo.png"));
    photo.save(photoPath);
    gallery << photoPath << folder.filePath(QStringLiteral("files/gone.txt"));
    captions << QStringLiteral("photo") << QStringLiteral("gone");
    pages["gallery"] = writePage(folder.filePath("gallery.html"), gallery, LinkStyle::FormatDefault, cache);

    PageStyle style;
    style.look.titleFace = QStringLiteral("Noto 'Serif' \\ CJK\r\n楷体_GB2312");
    style.look.cellFace = QStringLiteral("\"宋体\"\t</style>");
    style.look.pageBackground = 0x00563412;
    pages["styled"] = writePage(folder.filePath("styled.html"), gallery.mid(0, 2), LinkStyle::FormatDefault, cache, style);

    QStringList bidi;
    QJsonArray bidiNames;
    for (const char16_t control : {u'\u202A', u'\u202B', u'\u202C', u'\u202D', u'\u202E', u'\u2066', u'\u2067',
                                   u'\u2068', u'\u2069', u'\u200E', u'\u200F', u'\u061C'}) {
        const QString name = QStringLiteral("invoice") + QChar(control) + QStringLiteral("gnp.exe");
        bidi << folder.filePath(QStringLiteral("files/") + name);
        bidiNames << name;
    }
    const QString rightToLeft = QStringLiteral("שלום notes.txt");
    bidi << folder.filePath(QStringLiteral("files/") + rightToLeft);
    bidiNames << rightToLeft;
    for (const QString &path : std::as_const(bidi))
        createFileByBytes(path, "x");
    pages["bidi"] = writePage(folder.filePath("bidi.html"), bidi, LinkStyle::FormatDefault, cache);

    QStringList namesakes;
    for (const char *name : {"photos/2023/a.txt", "photos/2024/a.txt", "x/same/b.txt", "y/same/b.txt",
                             "a_rather_long_file_name-made_of-parts_joined_by_separators.txt",
                             "Quarterly report of the northern region, final version.txt",
                             "二零二六年第一季度北方地区财务报告最终版本.txt", "large.txt"}) {
        const QString path = folder.filePath(QStringLiteral("files/") + QString::fromUtf8(name));
        folder.mkpath(QFileInfo(path).path());
        createFileByBytes(path, QByteArray(namesakes.size() == 7 ? 744755 : 10, 'x'));
        setModified(path, 1782898200); // 2026-07-01
        namesakes << path;
    }
    // Enough cards after the long names for the page to take the rows that scroll off screen out.
    for (int i = 0; i < 24; ++i) {
        namesakes << folder.filePath(QStringLiteral("files/filler %1.txt").arg(i));
        createFileByBytes(namesakes.last(), "x");
    }
    pages["namesakes"] = writePage(folder.filePath("namesakes.html"), namesakes, LinkStyle::FormatDefault, cache);

    // One card far higher than the rest at a phone's width, and enough cards for several lists.
    QStringList longFirst;
    QJsonArray longFirstCaptions;
    folder.mkpath(QStringLiteral("many"));
    QString longName;
    for (int i = 0; longName.size() < 220; ++i)
        longName += QStringLiteral("word%1 ").arg(i);
    longName = longName.trimmed();
    for (int i = 0; i <= 500; ++i) {
        const QString caption = i == 0 ? longName : QStringLiteral("card %1").arg(i, 3, 10, QChar(u'0'));
        longFirst << folder.filePath(QStringLiteral("many/") + caption + QStringLiteral(".txt"));
        longFirstCaptions << caption;
        createFileByBytes(longFirst.last(), "x");
    }
    pages["longFirst"] = writePage(folder.filePath("long-first.html"), longFirst, LinkStyle::FormatDefault, cache);

    QStringList photos;
    for (const QColor &colour : {QColor(200, 40, 40), QColor(40, 160, 60), QColor(40, 60, 200)}) {
        QImage picture(640, 400, QImage::Format_RGB32);
        picture.fill(colour);
        photos << folder.filePath(QStringLiteral("files/%1.png").arg(colour.name().mid(1)));
        picture.save(photos.last());
        if (photos.size() == 2)
            photos << gallery.first();
    }
    pages["photos"] = writePage(folder.filePath("photos.html"), photos, LinkStyle::FormatDefault, cache);

    QJsonObject report;
    report["pages"] = pages;
    report["contents"] = contents;
    report["captions"] = captions;
    report["bidiNames"] = bidiNames;
    report["longFirstCaptions"] = longFirstCaptions;
    QTextStream(stdout) << QJsonDocument(report).toJson(QJsonDocument::Compact) << Qt::endl;
    return 0;
}
