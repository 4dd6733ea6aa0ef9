#include "thumbnails/boundedthumbnails.h"
#include "thumbnails/decodebudget.h"
#include "thumbnails/entrydetailsgatherer.h"
#include "thumbnails/thumbnailmaker.h"
#ifdef Q_OS_WIN
#include "thumbnails/shellthumbnailsource.h"
#endif

#include <QFile>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// A source that gives a picture of a size, or nothing when the size is empty.
class PictureSource : public ThumbnailSource
{
public:
    explicit PictureSource(const QSize &size)
        : m_size(size)
    {
    }

    QImage thumbnail(const QString &, const QSize &) const override
    {
        if (m_size.isEmpty())
            return QImage();
        QImage image(m_size, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        return image;
    }

private:
    QSize m_size;
};

// A source that gives nothing until it is released, as a handler that hangs; it tells when it has
// returned, so that no test ends while its thread still uses it.
class HangingSource : public ThumbnailSource
{
public:
    QImage thumbnail(const QString &, const QSize &) const override
    {
        released.acquire();
        returned.release();
        return QImage(QSize(8, 8), QImage::Format_RGB32);
    }

    mutable QSemaphore released;
    mutable QSemaphore returned;
};

} // namespace

// Thumbnails from a source outside the program: in time, within the budget, else none.
class TestBoundedThumbnails : public QObject
{
    Q_OBJECT

private slots:
    void sourcesPictureIsTakenWithinBudget_data();
    void sourcesPictureIsTakenWithinBudget();
    void hangingSourceIsLeftBehind();
#ifdef Q_OS_WIN
    void shellWithoutThumbnailLeavesTheKindIcon();
#endif
};

void TestBoundedThumbnails::sourcesPictureIsTakenWithinBudget_data()
{
    constexpr int side = ThumbnailMaker::longestSide;
    QTest::addColumn<QSize>("given");
    QTest::addColumn<QSize>("expected"); // empty: no thumbnail
    QTest::newRow("a thumbnail of the size asked") << QSize(side, side / 2) << QSize(side, side / 2);
    QTest::newRow("a small one, not enlarged") << QSize(40, 30) << QSize(40, 30);
    QTest::newRow("none") << QSize() << QSize();
    QTest::newRow("larger than asked, scaled to fit") << QSize(4 * side, side) << QSize(side, side / 4);
    QTest::newRow("more pixels than a picture may decode to")
        << QSize(int(DecodeBudget::wholeFormatPixels / 1000) + 1, 1000) << QSize();
}

void TestBoundedThumbnails::sourcesPictureIsTakenWithinBudget()
{
    QFETCH(QSize, given);
    QFETCH(QSize, expected);
    const BoundedThumbnails thumbnails(std::make_shared<PictureSource>(given), 20s);
    const QImage made = thumbnails.make(QStringLiteral("picture.heic"));
    QCOMPARE(made.isNull(), expected.isEmpty());
    if (!expected.isEmpty())
        QCOMPARE(made.size(), expected);
}

void TestBoundedThumbnails::hangingSourceIsLeftBehind()
{
    const auto source = std::make_shared<HangingSource>();
    const BoundedThumbnails thumbnails(source, 100ms);
    QVERIFY(thumbnails.make(QStringLiteral("video.mkv")).isNull());
    // Its answer, once it comes, is no one's.
    source->released.release();
    QVERIFY(source->returned.tryAcquire(1, 10000));
}

#ifdef Q_OS_WIN
// The shell is asked, through the bound, only for kinds with a thumbnail handler: a text file has
// none (nor has any kind under Wine, whose shell gives an icon where it has no thumbnail), so its
// card keeps its kind's icon; and asking the shell all the same returns, no larger than asked.
void TestBoundedThumbnails::shellWithoutThumbnailLeavesTheKindIcon()
{
    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("notes.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write("a note\n") > 0);
    file.close();

    const QImage asked = BoundedThumbnails(std::make_shared<ShellThumbnailSource>(), 20s).make(path);
    QVERIFY(asked.width() <= ThumbnailMaker::longestSide && asked.height() <= ThumbnailMaker::longestSide);
    EntryDetailsGatherer::Options options;
    options.cacheRoot = folder.filePath(QStringLiteral("cache"));
    const std::optional<QList<EntryDetails>> details = EntryDetailsGatherer::gather({path}, options);
    QVERIFY(details);
    QVERIFY(details->first().thumbnail.isEmpty());
    QVERIFY(!details->first().kindText.isEmpty());
}
#endif

QTEST_GUILESS_MAIN(TestBoundedThumbnails)
#include "tst_boundedthumbnails.moc"
