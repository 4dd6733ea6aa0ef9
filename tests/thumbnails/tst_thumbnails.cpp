// Thumbnails from real image files, hostile and broken ones, the desktop's thumbnail cache, and
// the details gathered for every entry.
#include "thumbnails/entrydetailsgatherer.h"
#include "thumbnails/pagesaving.h"
#include "thumbnails/thumbnailcache.h"
#include "thumbnails/thumbnailmaker.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>


namespace {

QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A picture whose left half is red and right half blue, so that its orientation shows.
QImage halves(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width / 2; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    return image;
}

// A JPEG whose EXIF data says it is to be turned a quarter clockwise (orientation 6).
QByteArray jpegTurnedClockwise(const QImage &image)
{
    QByteArray exif("Exif\0\0MM\0\x2A\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0\x06\0\0\0\0\0\0", 32);
    QByteArray segment("\xFF\xE1", 2);
    segment += char((exif.size() + 2) >> 8);
    segment += char((exif.size() + 2) & 0xFF);
    const QByteArray jpeg = encoded(image, "jpeg");
    return jpeg.left(2) + segment + exif + jpeg.mid(2);
}

quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xFFFFFFFF;
    for (const char byte : bytes) {
        crc ^= uchar(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320 & (0u - (crc & 1)));
    }
    return ~crc;
}

QByteArray pngChunk(const char *type, const QByteArray &data)
{
    QByteArray chunk(4, '\0');
    qToBigEndian<quint32>(quint32(data.size()), chunk.data());
    const QByteArray body = QByteArray(type) + data;
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(crc32(body), crc.data());
    return chunk + body + crc;
}

// A PNG header claiming 100000 by 100000 pixels: ten gigapixels if anyone believed it.
QByteArray decompressionBomb()
{
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(100000, header.data());
    qToBigEndian<quint32>(100000, header.data() + 4);
    header[8] = 8;  // bits per sample
    header[9] = 6;  // RGBA
    return QByteArray("\x89PNG\r\n\x1A\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", QByteArray(64, '\0'))
           + pngChunk("IEND", {});
}

QImage decodeBytes(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return ThumbnailMaker::decode(&buffer);
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestThumbnails : public QObject
{
    Q_OBJECT

private slots:
    void decodesScaledAndUpright_data();
    void decodesScaledAndUpright();
    void refusesBrokenImages_data();
    void refusesBrokenImages();
    void embedsSmallPhotos();
    void cacheIsWrittenAsDesktopsExpect();
    void validCacheIsReusedAndStaleIsNot();
    void gathersDetailsOfEveryKind();
    void cancelGivesNothing();
};

void TestThumbnails::decodesScaledAndUpright_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("expected");
    QTest::addColumn<bool>("redOnTop"); // false: red on the left
    const QImage wide = halves(1200, 800);
    QTest::newRow("large JPEG scaled to fit") << encoded(wide, "jpeg") << QSize(256, 170) << false;
    QTest::newRow("large PNG scaled to fit") << encoded(wide, "png") << QSize(256, 170) << false;
    QTest::newRow("large WebP scaled to fit") << encoded(wide, "webp") << QSize(256, 170) << false;
    QTest::newRow("small PNG never enlarged") << encoded(halves(40, 30), "png") << QSize(40, 30) << false;
    QTest::newRow("EXIF orientation turns it upright") << jpegTurnedClockwise(halves(600, 300)) << QSize(128, 256) << true;
}

void TestThumbnails::decodesScaledAndUpright()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, expected);
    QFETCH(bool, redOnTop);
    if (bytes.isEmpty())
        QSKIP("No encoder for this format");
    const QImage thumbnail = decodeBytes(bytes);
    QCOMPARE(thumbnail.size(), expected);
    // Turned clockwise, the left half (red) comes on top.
    const QPoint redPoint = redOnTop ? QPoint(expected.width() / 2, 4) : QPoint(4, expected.height() / 2);
    const QPoint bluePoint = redOnTop ? QPoint(expected.width() / 2, expected.height() - 5)
                                      : QPoint(expected.width() - 5, expected.height() / 2);
    QVERIFY(qRed(thumbnail.pixel(redPoint)) > 200 && qBlue(thumbnail.pixel(redPoint)) < 60);
    QVERIFY(qBlue(thumbnail.pixel(bluePoint)) > 200 && qRed(thumbnail.pixel(bluePoint)) < 60);
}

void TestThumbnails::refusesBrokenImages_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray jpeg = encoded(halves(1200, 800), "jpeg");
    const QByteArray png = encoded(halves(1200, 800), "png");
    QTest::newRow("JPEG cut in half, which the decoder would fill with grey") << jpeg.left(jpeg.size() / 2);
    QTest::newRow("PNG cut in half") << png.left(png.size() / 2);
    QTest::newRow("JPEG header and noise") << jpeg.left(20) + QByteArray(4000, '\x5A');
    QTest::newRow("decompression bomb") << decompressionBomb();
    QTest::newRow("not an image") << QByteArray("just some text");
}

void TestThumbnails::refusesBrokenImages()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(decodeBytes(bytes).isNull());
}

void TestThumbnails::embedsSmallPhotos()
{
    // Noise is the hardest case for a photo codec: it still has to fit the page's budget.
    QImage noise(256, 192, QImage::Format_RGB32);
    quint32 seed = 12345;
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, (seed = seed * 1664525 + 1013904223) >> 8);
    const ThumbnailMaker::Encoded photo = ThumbnailMaker::encode(noise);
    QCOMPARE(photo.mimeType, QByteArray("image/jpeg"));
    QVERIFY2(photo.bytes.size() <= 20 * 1024, QByteArray::number(photo.bytes.size()));
    QImage clear(64, 64, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    const ThumbnailMaker::Encoded transparent = ThumbnailMaker::encode(clear);
    QVERIFY(QImage::fromData(transparent.bytes).hasAlphaChannel());
}

void TestThumbnails::cacheIsWrittenAsDesktopsExpect()
{
    QTemporaryDir dir;
    const QString image = dir.filePath(QStringLiteral("a photo #1.png"));
    QVERIFY(writeFile(image, encoded(halves(1000, 500), "png")));
    const QString root = dir.filePath(QStringLiteral("cache/thumbnails"));
    const auto details = EntryDetailsGatherer::gather({image}, {true, root});
    QVERIFY(details && !details->first().thumbnail.isEmpty());

    const QByteArray uri = "file://" + QFile::encodeName(image).replace(" ", "%20").replace("#", "%23");
    QCOMPARE(ThumbnailCache::uriOf(image), uri);
    const QString cached = root + QStringLiteral("/large/")
                           + QCryptographicHash::hash(uri, QCryptographicHash::Md5).toHex() + QStringLiteral(".png");
    const QImage thumbnail(cached, "png");
    QVERIFY2(!thumbnail.isNull(), qPrintable(cached));
    QCOMPARE(thumbnail.text(QStringLiteral("Thumb::URI")), QString::fromUtf8(uri));
    QCOMPARE(thumbnail.text(QStringLiteral("Thumb::MTime")),
             QString::number(QFileInfo(image).lastModified().toSecsSinceEpoch()));
    QCOMPARE(thumbnail.size(), QSize(256, 128));
    constexpr auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    QCOMPARE(QFile(cached).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), ownerOnly);
    for (const QString &folder : {root, root + QStringLiteral("/large")}) {
        const auto permissions = QFile(folder).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
        QCOMPARE(permissions, ownerOnly | QFileDevice::ExeOwner);
    }
    QCOMPARE(QDir(root + QStringLiteral("/large")).entryList(QDir::Files).size(), 1); // no temporary left
}

void TestThumbnails::validCacheIsReusedAndStaleIsNot()
{
    QTemporaryDir dir;
    const QString image = dir.filePath(QStringLiteral("photo.png"));
    QVERIFY(writeFile(image, encoded(halves(600, 400), "png")));
    const ThumbnailCache cache(dir.filePath(QStringLiteral("thumbnails")));
    const QByteArray uri = ThumbnailCache::uriOf(image);
    const qint64 mtime = QFileInfo(image).lastModified().toSecsSinceEpoch();
    // A green thumbnail stored for the file as it is: only the cache could have made it green.
    QImage green(60, 40, QImage::Format_RGB32);
    green.fill(Qt::green);
    QVERIFY(cache.store(green, uri, mtime, ThumbnailCache::Size::Large));
    const auto thumbnailOf = [&] {
        const auto details = EntryDetailsGatherer::gather({image}, {true, dir.filePath(QStringLiteral("thumbnails"))});
        return QImage::fromData(details->first().thumbnail);
    };
    QImage reused = thumbnailOf();
    QCOMPARE(reused.size(), QSize(60, 40));
    QVERIFY(qGreen(reused.pixel(30, 20)) > 200);

    QFile touched(image);
    QVERIFY(touched.open(QIODevice::ReadWrite));
    QVERIFY(touched.setFileTime(QDateTime::fromSecsSinceEpoch(mtime + 100), QFileDevice::FileModificationTime));
    touched.close();
    const QImage remade = thumbnailOf();
    QCOMPARE(remade.size(), QSize(256, 170));
    QVERIFY(qRed(remade.pixel(4, 80)) > 200);
}

void TestThumbnails::gathersDetailsOfEveryKind()
{
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath(QStringLiteral("notes.txt")), "hello"));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("broken.jpg")), encoded(halves(800, 600), "jpeg").left(3000)));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("photo.jpg")), encoded(halves(800, 600), "jpeg")));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    const QStringList paths = {dir.filePath(QStringLiteral("notes.txt")), dir.filePath(QStringLiteral("broken.jpg")),
                               dir.filePath(QStringLiteral("folder")), dir.filePath(QStringLiteral("gone.mp3")),
                               dir.filePath(QStringLiteral("photo.jpg"))};
    qsizetype lastDone = 0;
    const auto details = EntryDetailsGatherer::gather(paths, {true, dir.filePath(QStringLiteral("cache"))}, nullptr,
                                                      [&](qsizetype done, qsizetype total) {
                                                          QCOMPARE(total, paths.size());
                                                          lastDone = qMax(lastDone, done);
                                                      });
    QVERIFY(details);
    QCOMPARE(lastDone, paths.size());
    const EntryDetails &text = details->at(0);
    QVERIFY(text.readable && text.size == 5 && text.modified.isValid() && !text.kindText.isEmpty());
    QCOMPARE(text.kind, EntryDetails::Kind::Text);
    const EntryDetails &broken = details->at(1);
    QVERIFY(broken.readable && broken.thumbnail.isEmpty());
    QCOMPARE(broken.kind, EntryDetails::Kind::Image);
    QCOMPARE(details->at(2).kind, EntryDetails::Kind::Folder);
    const EntryDetails &gone = details->at(3);
    QVERIFY(!gone.readable && !gone.kindText.isEmpty());
    QCOMPARE(gone.kind, EntryDetails::Kind::Audio);
    // Read from the file itself, not from a buffer: the whole-file check must not upset the decoder.
    const EntryDetails &photo = details->at(4);
    QCOMPARE(photo.thumbnailSize, QSize(256, 192));
    QCOMPARE(photo.thumbnailType, QByteArray("image/jpeg"));
}

void TestThumbnails::cancelGivesNothing()
{
    QTemporaryDir dir;
    QStringList paths;
    for (int i = 0; i < 50; ++i)
        paths << dir.filePath(QStringLiteral("missing-%1.txt").arg(i));
    std::atomic<bool> cancel = true;
    QVERIFY(!EntryDetailsGatherer::gather(paths, {false, dir.path()}, &cancel));

    // A cancelled modern page writes nothing: an existing page stays whole.
    const QString page = dir.filePath(QStringLiteral("page.html"));
    QFile old(page);
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old page") == 8);
    old.close();
    PageContent content;
    content.entries = paths;
    QString error;
    QCOMPARE(writePageAs(PageFormat::Modern, LinkStyle::Automatic, page, content, &error, &cancel),
             SaveOutcome::Cancelled);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old page"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("page.html")});
}

QTEST_GUILESS_MAIN(TestThumbnails)
#include "tst_thumbnails.moc"
