// Thumbnails from real image files, hostile and broken ones, the desktop's thumbnail cache, and
// the details gathered for every entry.
#include "page/modernpage.h"
#include "thumbnails/decodebudget.h"
#include "thumbnails/entrydetailsgatherer.h"
#include "saving/pagesaving.h"
#include "thumbnails/thumbnailcache.h"
#include "thumbnails/thumbnailmaker.h"
#include "encodedimage.h"
#include "plainuser.h"
#include "thumbnails/cachefiles.h"

#include <QBuffer>
#include <QColorSpace>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QDataStream>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QMimeDatabase>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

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

// A JPEG of its headers and a few bytes of data, claiming the frame given: libjpeg decodes the
// data it lacks as grey, at the full cost of the frame. The first scan holds scanComponents;
// the same scan comes scans times.
QByteArray claimingJpeg(quint8 frameMarker, quint16 width, quint16 height, quint8 components, quint8 scanComponents,
                        int scans = 1)
{
    const auto segment = [](quint8 marker, const QByteArray &body) {
        QByteArray bytes;
        QDataStream(&bytes, QIODevice::WriteOnly) << quint8(0xFF) << marker << quint16(body.size() + 2);
        return bytes + body;
    };
    QByteArray frame;
    QDataStream frameStream(&frame, QIODevice::WriteOnly);
    frameStream << quint8(8) << height << width << components;
    QByteArray scan;
    QDataStream scanStream(&scan, QIODevice::WriteOnly);
    scanStream << scanComponents;
    for (quint8 i = 1; i <= components; ++i)
        frameStream << i << quint8(0x11) << quint8(0);
    for (quint8 i = 1; i <= scanComponents; ++i)
        scanStream << i << quint8(0);
    // Progressive: a scan of DC coefficients only; otherwise all 64.
    scanStream << quint8(0) << quint8(frameMarker == 0xC2 ? 0 : 63) << quint8(0);
    // One Huffman code each, a 0 bit, for a DC difference of 0 and for the end of a block.
    const QByteArray oneCode = QByteArray(1, '\x01') + QByteArray(15, '\0') + QByteArray(1, '\0');
    const QByteArray tables = QByteArray(1, '\x00') + oneCode + QByteArray(1, '\x10') + oneCode;
    return QByteArray("\xFF\xD8", 2) + segment(0xDB, QByteArray(1, '\0') + QByteArray(64, '\x01'))
           + segment(frameMarker, frame) + segment(0xC4, tables)
           + (segment(0xDA, scan) + QByteArray(16, '\0')).repeated(scans) + QByteArray("\xFF\xD9", 2);
}

QByteArray encodedProgressively(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    writer.write(image);
    return bytes;
}

// A text chunk of the kind given (tEXt, zTXt, iTXt) holding text under keyword; zTXt, and iTXt
// when compressed, hold it deflated.
QByteArray textChunk(const char *type, const QByteArray &keyword, const QByteArray &text, bool compressed)
{
    const QByteArray stored = compressed ? qCompress(text, 9).mid(4) : text; // a zlib stream, without Qt's length
    QByteArray data = keyword + '\0';
    if (QByteArrayView(type) == "zTXt")
        data += '\0'; // deflate
    else if (QByteArrayView(type) == "iTXt")
        data += QByteArray(1, compressed ? '\1' : '\0') + QByteArray(3, '\0'); // method, no language or translated keyword
    return pngChunk(type, data + stored);
}

// A PNG with chunks put right after its header, where a decoder reads them before the pixels.
QByteArray withChunks(const QByteArray &png, const QByteArray &chunks)
{
    constexpr qsizetype afterHeader = 8 + 25; // the signature and IHDR
    return png.left(afterHeader) + chunks + png.mid(afterHeader);
}

QImage decodeBytes(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return ThumbnailMaker::decode(&buffer);
}

QImage filled(int width, int height, Qt::GlobalColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Thumbnails in the cache's folders, by the folder's name; a null image stands for a PNG that
// claims ten gigapixels.
using CachedThumbnails = QList<std::pair<QString, QImage>>;

} // namespace

class TestThumbnails : public QObject
{
    Q_OBJECT

private slots:
    void decodesScaledAndUpright_data();
    void decodesScaledAndUpright();
    void refusesBrokenImages_data();
    void refusesBrokenImages();
    void refusesImagesPastTheBudget_data();
    void refusesImagesPastTheBudget();
    void pngTextIsJudgedFromItsHeaders_data();
    void pngTextIsJudgedFromItsHeaders();
    void embedsSmallPhotos();
    void pageIsTheSameWhateverTheCacheHeld_data();
    void pageIsTheSameWhateverTheCacheHeld();
    void cacheIsWrittenAsDesktopsExpect();
    void validCacheIsReusedAndStaleIsNot();
    void anyFilesThumbnailIsFoundInTheCache_data();
    void anyFilesThumbnailIsFoundInTheCache();
    void linksInTheCacheAreNotFollowed_data();
    void linksInTheCacheAreNotFollowed();
    void failuresAreRecordedUntilTheFileChanges();
    void listedCacheKnowsWhatWasThereWhenOpened_data();
    void listedCacheKnowsWhatWasThereWhenOpened();
    void cachedTagsAreReadAlone_data();
    void cachedTagsAreReadAlone();
    void gathersDetailsOfEveryKind();
    void unreadableIsNotMissing();
    void filesOfOneFolderAreLookedAtAsEachAlone();
    void progressIsToldNowAndThen();
    void batchesComeBackInOrder();
    void aLongListComesBackInOrder();
    void ownersBitsDecideForTheOwnerAlone_data();
    void ownersBitsDecideForTheOwnerAlone();
    void nothingWaits();
    void cancelGivesNothing();
    void cancelHalfWayWritesNothing_data();
    void cancelHalfWayWritesNothing();
};

void TestThumbnails::decodesScaledAndUpright_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("expected");
    QTest::addColumn<bool>("redOnTop"); // false: red on the left
    const QImage wide = halves(1200, 800);
    QTest::newRow("large JPEG scaled to fit") << encoded(wide, "jpeg") << QSize(256, 170) << false;
    QTest::newRow("large PNG scaled to fit") << encoded(wide, "png") << QSize(256, 170) << false;
    QTest::newRow("progressive JPEG, its scans counted") << encodedProgressively(wide) << QSize(256, 170) << false;
    QTest::newRow("large WebP scaled to fit") << encoded(wide, "webp") << QSize(256, 170) << false;
    QTest::newRow("small PNG never enlarged") << encoded(halves(40, 30), "png") << QSize(40, 30) << false;
    QTest::newRow("PPM with a comment") << encoded(halves(40, 30), "ppm").insert(3, "# made here\n") << QSize(40, 30)
                                        << false;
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

// Each would cost more than 256 MB or two seconds to decode whole (as real pictures, not blank
// ones), or holds its decoder for a pass over the image per scan.
void TestThumbnails::refusesImagesPastTheBudget_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("progressive JPEG of 8000 by 8000: 384 MB of coefficients") << claimingJpeg(0xC2, 8000, 8000, 3, 3);
    QTest::newRow("arithmetic-coded JPEG of 6000 by 6000") << claimingJpeg(0xC9, 6000, 6000, 3, 3);
    QTest::newRow("sequential JPEG of one component a scan") << claimingJpeg(0xC0, 6000, 6000, 3, 1);
    QTest::newRow("progressive JPEG of 2000 by 2000 in 1000 scans") << claimingJpeg(0xC2, 2000, 2000, 1, 1, 1000);
    QTest::newRow("baseline JPEG of 20000 by 20000") << claimingJpeg(0xC0, 20000, 20000, 3, 3);
    // Their decoders read comments and text a character at a time, some 30 MB a second.
    QTest::newRow("PPM whose header runs past 64 KB with a comment")
        << QByteArray("P6\n# ") + QByteArray(64 * 1024, 'x') + "\n1 1\n255\n\0\0\0";
    QTest::newRow("text PGM of 8 MB and a byte") << QByteArray("P2\n1 1\n255\n0").leftJustified(8 * 1024 * 1024 + 1, ' ');
    // An empty first frame on a logical screen of 6000 by 6000 pixels, which the decoder paints
    // whole: 144 MB, and as much again for its copy.
    QTest::newRow("GIF of an empty frame on a screen of 36 megapixels")
        << QByteArray("GIF89a\x70\x17\x70\x17") + QByteArray::fromBase64("AAAELCoAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAExYMXpUeDEA");
}

void TestThumbnails::refusesImagesPastTheBudget()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(decodeBytes(bytes).isNull());
}

void TestThumbnails::pngTextIsJudgedFromItsHeaders_data()
{
    QTest::addColumn<QByteArray>("chunks"); // before the pixels of a PNG of 64 by 64
    QTest::addColumn<bool>("admitted");     // by the budget, as the decoder would read them
    QTest::addColumn<bool>("decoded");      // into a thumbnail, which keeps no text
    // Deflate inflates a byte to 1,032 at most: a zTXt of 5 KB may hold more text than the budget's.
    const QByteArray fiveMegabytes(5 * 1024 * 1024, 'a');
    QTest::newRow("a short comment") << textChunk("tEXt", "Comment", "made here", false) << true << true;
    QTest::newRow("uncompressed iTXt of 1 MB") << textChunk("iTXt", "XML:com.adobe.xmp", QByteArray(1 << 20, 'x'), false)
                                               << true << true;
    QTest::newRow("zTXt of 5 MB, inflated by the decoder at the cost of seconds")
        << textChunk("zTXt", "Comment", fiveMegabytes, true) << false << true;
    QTest::newRow("compressed iTXt of 5 MB") << textChunk("iTXt", "Comment", fiveMegabytes, true) << false << true;
    QTest::newRow("65 text chunks") << textChunk("tEXt", "Comment", "a", false).repeated(65) << false << false;
    QTest::newRow("a text chunk without its keyword") << textChunk("tEXt", "", "text", false) << false << false;
}

// The decoder inflates every text chunk of a PNG and makes text of it, where a 300 KB picture of
// 64 by 64 pixels can hold gigabytes: their headers say the most they hold before anything is
// decoded; a thumbnail, which keeps no text, is made without them.
void TestThumbnails::pngTextIsJudgedFromItsHeaders()
{
    QFETCH(QByteArray, chunks);
    QFETCH(bool, admitted);
    QFETCH(bool, decoded);
    QByteArray png = withChunks(encoded(halves(64, 64), "png"), chunks);
    QBuffer buffer(&png);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QCOMPARE(DecodeBudget::admits(&buffer, "png"), admitted);
    QCOMPARE(buffer.pos(), 0);
    const QImage thumbnail = decodeBytes(png);
    QCOMPARE(thumbnail.isNull(), !decoded);
    if (decoded)
        QVERIFY(thumbnail.size() == QSize(64, 64) && thumbnail.textKeys().isEmpty());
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

void TestThumbnails::pageIsTheSameWhateverTheCacheHeld_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QImage>("image");
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("photo, and the cache's Thumb::URI that names its path") << "photo.jpg" << halves(800, 600) << QByteArray("jpeg");
    QTest::newRow("grey photo") << "grey.jpg" << halves(800, 600).convertToFormat(QImage::Format_Grayscale8)
                                << QByteArray("jpeg");
    // A picture's own text and colour profile: the page embeds the same thumbnail, in sRGB, either way.
    QImage wide = halves(900, 300).convertToFormat(QImage::Format_ARGB32);
    wide.setPixel(0, 0, qRgba(10, 20, 30, 40));
    wide.setColorSpace(QColorSpace::AdobeRgb);
    wide.setText(QStringLiteral("Comment"), QStringLiteral("made on my machine"));
    QTest::newRow("transparent wide-gamut PNG with a comment") << "wide.png" << wide << QByteArray("png");
    QTest::newRow("opaque wide-gamut JPEG with a comment")
        << "wide.jpg" << wide.convertToFormat(QImage::Format_RGB32) << QByteArray("jpeg");
}

// A page written while the thumbnail cache is empty is the page written again from the cache, byte
// for byte; and no thumbnail carries the file's path.
void TestThumbnails::pageIsTheSameWhateverTheCacheHeld()
{
    QFETCH(QString, name);
    QFETCH(QImage, image);
    QFETCH(QByteArray, format);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QVERIFY(image.save(path, format));
    PageDocument request;
    QList<EntryDetails> details;
    request.entries = {path};
    request.links = LinkStyle::Relative;
    const auto pageOf = [&](QByteArray *thumbnail) {
        details = *EntryDetailsGatherer::gather({path}, {true, dir.filePath(QStringLiteral("cache"))});
        *thumbnail = details.constFirst().thumbnail;
        return ModernPage::render(request, details, dir.path());
    };
    QByteArray coldThumbnail;
    QByteArray warmThumbnail;
    const QByteArray cold = pageOf(&coldThumbnail);
    const QByteArray warm = pageOf(&warmThumbnail);
    QVERIFY(!coldThumbnail.isEmpty());
    QCOMPARE(warmThumbnail, coldThumbnail);
    QCOMPARE(warm, cold);
    for (const QByteArray &bytes : {cold, coldThumbnail, warmThumbnail}) {
        QVERIFY(!bytes.contains(QFile::encodeName(dir.path())));
        QVERIFY(!bytes.contains("my machine"));
    }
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
    // The size file managers read at their usual zoom, so that they need not make it again.
    const QImage normal(cachedFile(root, QStringLiteral("normal"), uri), "png");
    QCOMPARE(normal.size(), QSize(128, 64));
    QCOMPARE(normal.text(QStringLiteral("Thumb::URI")), QString::fromUtf8(uri));
    QCOMPARE(normal.text(QStringLiteral("Thumb::MTime")), thumbnail.text(QStringLiteral("Thumb::MTime")));
    QCOMPARE(normal.text(QStringLiteral("Software")), QStringLiteral("Listweave"));
    constexpr auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    QCOMPARE(QFile(cached).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), ownerOnly);
    for (const QString &folder : {root, root + QStringLiteral("/large"), root + QStringLiteral("/normal")}) {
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

    setModified(image, mtime + 100);
    const QImage remade = thumbnailOf();
    QCOMPARE(remade.size(), QSize(256, 170));
    QVERIFY(qRed(remade.pixel(4, 80)) > 200);
}

void TestThumbnails::anyFilesThumbnailIsFoundInTheCache_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<CachedThumbnails>("cached");
    QTest::addColumn<QSize>("shown"); // invalid: no thumbnail
    QTest::addColumn<QRgb>("colour"); // at the thumbnail's centre
    const QByteArray photo = encoded(halves(600, 400), "png");
    const QByteArray video = "a video no decoder here reads";
    const QImage green = filled(512, 256, Qt::green);
    QTest::newRow("a video's x-large, scaled down to what the page shows")
        << "clip.mp4" << video << CachedThumbnails{{"x-large", green}} << QSize(256, 128) << qRgb(0, 255, 0);
    QTest::newRow("a document's xx-large") << "report.pdf" << QByteArray("%PDF-1.4 and no more")
                                           << CachedThumbnails{{"xx-large", filled(1024, 512, Qt::green)}}
                                           << QSize(256, 128) << qRgb(0, 255, 0);
    QTest::newRow("the page's size first") << "clip.mp4" << video
                                           << CachedThumbnails{{"x-large", green}, {"large", filled(200, 100, Qt::blue)}}
                                           << QSize(200, 100) << qRgb(0, 0, 255);
    QTest::newRow("a font's normal only: smaller, but better than an icon")
        << "face.ttf" << QByteArray("no font") << CachedThumbnails{{"normal", filled(100, 50, Qt::green)}}
        << QSize(100, 50) << qRgb(0, 255, 0);
    QTest::newRow("a photo's normal only: Qt makes it larger")
        << "photo.png" << photo << CachedThumbnails{{"normal", filled(100, 50, Qt::green)}} << QSize(256, 170)
        << qRgb(255, 0, 0);
    QTest::newRow("a cached PNG past the decoding budget") << "clip.mp4" << video
                                                           << CachedThumbnails{{"xx-large", QImage()}} << QSize() << QRgb();
}

// Whoever made a thumbnail, a file manager or a thumbnailer, the page shows it, of any file.
void TestThumbnails::anyFilesThumbnailIsFoundInTheCache()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(CachedThumbnails, cached);
    QFETCH(QSize, shown);
    QFETCH(QRgb, colour);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QVERIFY(writeFile(path, content));
    const QString root = dir.filePath(QStringLiteral("thumbnails"));
    const QByteArray uri = ThumbnailCache::uriOf(path);
    for (auto [folder, image] : cached) {
        image.setText(QStringLiteral("Thumb::URI"), QString::fromUtf8(uri));
        image.setText(QStringLiteral("Thumb::MTime"), QString::number(QFileInfo(path).lastModified().toSecsSinceEpoch()));
        QVERIFY(QDir().mkpath(root + QLatin1Char('/') + folder));
        QVERIFY(writeFile(cachedFile(root, folder, uri), image.isNull() ? decompressionBomb() : encoded(image, "png")));
    }
    const QImage thumbnail = QImage::fromData(EntryDetailsGatherer::gather({path}, {true, root})->first().thumbnail);
    QCOMPARE(thumbnail.isNull(), !shown.isValid());
    if (shown.isValid()) {
        QCOMPARE(thumbnail.size(), shown);
        const QRgb centre = thumbnail.pixel(shown.width() / 4, shown.height() / 2);
        QVERIFY2(qAbs(qRed(centre) - qRed(colour)) + qAbs(qGreen(centre) - qGreen(colour))
                         + qAbs(qBlue(centre) - qBlue(colour)) < 60,
                 qPrintable(QString::number(centre, 16)));
    }
}

void TestThumbnails::linksInTheCacheAreNotFollowed_data()
{
    QTest::addColumn<QString>("link"); // in the cache's folder; empty: the cache's folder itself
    QTest::addColumn<bool>("broken");  // a picture of which no thumbnail can be made, a failure to record
    QTest::newRow("the cache's folder") << QString() << false;
    QTest::newRow("its folder of large thumbnails") << QStringLiteral("large") << false;
    QTest::newRow("its folder of failures") << QStringLiteral("fail") << true;
    QTest::newRow("the folder of Listweave's failures") << QStringLiteral("fail/") + failureFolder << true;
}

// A symbolic link in the place of a folder of the cache would lead what is written there anywhere
// the link points: nothing is written through it, and the page has its thumbnail all the same.
void TestThumbnails::linksInTheCacheAreNotFollowed()
{
    QFETCH(QString, link);
    QFETCH(bool, broken);
    QTemporaryDir dir;
    const QString image = dir.filePath(QStringLiteral("photo.png"));
    QVERIFY(writeFile(image, broken ? QByteArray("not a picture") : encoded(halves(600, 400), "png")));
    const QString root = dir.filePath(QStringLiteral("thumbnails"));
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere"));
    const QString linkPath = link.isEmpty() ? root : root + QLatin1Char('/') + link;
    QVERIFY(QDir().mkpath(elsewhere) && QDir().mkpath(QFileInfo(linkPath).absolutePath()));
    QVERIFY(QFile::link(elsewhere, linkPath));
    const auto details = EntryDetailsGatherer::gather({image}, {true, root});
    QVERIFY(details);
    QCOMPARE(details->first().thumbnail.isEmpty(), broken);
    QVERIFY(QDir(elsewhere).isEmpty());
}

// A file of which no thumbnail can be made is recorded in the shared cache's fail/ folder, where
// file managers look too, and is not decoded again until it is modified.
void TestThumbnails::failuresAreRecordedUntilTheFileChanges()
{
    QTemporaryDir dir;
    const QString image = dir.filePath(QStringLiteral("photo.png"));
    QVERIFY(writeFile(image, "not a picture yet"));
    const qint64 mtime = QFileInfo(image).lastModified().toSecsSinceEpoch();
    const QString root = dir.filePath(QStringLiteral("thumbnails"));
    const auto thumbnailOf = [&] { return EntryDetailsGatherer::gather({image}, {true, root})->first().thumbnail; };
    QVERIFY(thumbnailOf().isEmpty());

    const QByteArray uri = ThumbnailCache::uriOf(image);
    const QString failures = root + QStringLiteral("/fail/") + failureFolder;
    const QString record = failures + QLatin1Char('/') + QCryptographicHash::hash(uri, QCryptographicHash::Md5).toHex()
                           + QStringLiteral(".png");
    const QImage recorded(record, "png");
    QVERIFY2(!recorded.isNull(), qPrintable(record));
    QCOMPARE(recorded.text(QStringLiteral("Thumb::URI")), QString::fromUtf8(uri));
    QCOMPARE(recorded.text(QStringLiteral("Thumb::MTime")), QString::number(mtime));
    QCOMPARE(permissionsOf(record), 0600);
    for (const QString &folder : {root + QStringLiteral("/fail"), failures})
        QCOMPARE(permissionsOf(folder), 0700);

    // A picture now, modified at the same second: the record stands.
    QVERIFY(writeFile(image, encoded(halves(600, 400), "png")));
    setModified(image, mtime);
    QVERIFY(thumbnailOf().isEmpty());
    setModified(image, mtime + 100);
    QVERIFY(!thumbnailOf().isEmpty());
}

void TestThumbnails::listedCacheKnowsWhatWasThereWhenOpened_data()
{
    QTest::addColumn<QStringList>("made");   // folders under the cache's, made before it is listed
    QTest::addColumn<bool>("thumbnail");     // stored as Large before the listing
    QTest::addColumn<bool>("failure");       // recorded before the listing
    QTest::addColumn<QString>("strayFile");  // put in the large folder before the listing
    QTest::newRow("no cache at all") << QStringList() << false << false << QString();
    QTest::newRow("its folders, all empty")
        << QStringList{QStringLiteral("large"), QStringLiteral("normal"), QStringLiteral("fail/") + failureFolder}
        << false << false << QString();
    QTest::newRow("a half-written file is no thumbnail")
        << QStringList{QStringLiteral("large")} << false << false << QStringLiteral(".listweave-part");
    QTest::newRow("a thumbnail") << QStringList() << true << false << QString();
    QTest::newRow("a failure") << QStringList() << false << true << QString();
}

// A cache listed when it is opened finds what was there then, and where nothing was, says so before
// any file's name is worked out; what is stored later is found by a cache opened later.
void TestThumbnails::listedCacheKnowsWhatWasThereWhenOpened()
{
    QFETCH(QStringList, made);
    QFETCH(bool, thumbnail);
    QFETCH(bool, failure);
    QFETCH(QString, strayFile);
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("thumbnails"));
    for (const QString &folder : made)
        QVERIFY(QDir().mkpath(root + QLatin1Char('/') + folder));
    if (!strayFile.isEmpty())
        QVERIFY(writeFile(root + QStringLiteral("/large/") + strayFile, "half"));
    const QByteArray uri = ThumbnailCache::uriOf(dir.filePath(QStringLiteral("clip.mp4")));
    const QByteArray later = ThumbnailCache::uriOf(dir.filePath(QStringLiteral("later.mp4")));
    const qint64 mtime = 1000;
    const ThumbnailCache opening(root);
    if (thumbnail)
        QVERIFY(opening.store(filled(200, 100, Qt::green), uri, mtime, ThumbnailCache::Size::Large));
    if (failure)
        QVERIFY(opening.recordFailure(uri, mtime));

    const ThumbnailCache listed(root, ThumbnailCache::Lookup::Listed);
    QCOMPARE(listed.mayHoldAny(), thumbnail || failure);
    QCOMPARE(listed.findFitting(uri, mtime, ThumbnailCache::Size::Large, true).has_value(), thumbnail);
    QCOMPARE(listed.hasFailed(uri, mtime), failure);
    QVERIFY(!listed.findFitting(uri, mtime + 1, ThumbnailCache::Size::Large, true));

    QVERIFY(opening.store(filled(200, 100, Qt::blue), later, mtime, ThumbnailCache::Size::Large));
    QVERIFY(opening.recordFailure(later, mtime));
    QVERIFY(!listed.find(later, mtime, ThumbnailCache::Size::Large));
    QVERIFY(!listed.hasFailed(later, mtime));
    const ThumbnailCache relisted(root, ThumbnailCache::Lookup::Listed);
    QVERIFY(relisted.mayHoldAny());
    QVERIFY(relisted.find(later, mtime, ThumbnailCache::Size::Large));
    QVERIFY(relisted.hasFailed(later, mtime));
}

void TestThumbnails::cachedTagsAreReadAlone_data()
{
    QTest::addColumn<QByteArray>("before"); // chunks before the cached thumbnail's own
    QTest::addColumn<bool>("found");
    // Chunks that each may inflate to 8 MB, which the decoder would all inflate before its pixels.
    const QByteArray comments = textChunk("zTXt", "Comment", QByteArray(8'000'000, 'a'), true).repeated(40);
    QTest::newRow("40 zTXt comments, each of 8 MB") << comments << true;
    QTest::newRow("a URI that may inflate past its cap, before the right one")
        << textChunk("zTXt", "Thumb::URI", QByteArray(2'000'000, '/'), true) << false;
    QTest::newRow("a stale modification time before the right one") << textChunk("tEXt", "Thumb::MTime", "1", false)
                                                                     << false;
}

// A cached thumbnail, which anyone may have written, is decoded with its Thumb::URI and Thumb::MTime
// alone, the first of each, and each within its cap.
void TestThumbnails::cachedTagsAreReadAlone()
{
    QFETCH(QByteArray, before);
    QFETCH(bool, found);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("clip.mp4"));
    QVERIFY(writeFile(path, "a video no decoder here reads"));
    const qint64 mtime = QFileInfo(path).lastModified().toSecsSinceEpoch();
    const QString root = dir.filePath(QStringLiteral("thumbnails"));
    const QByteArray uri = ThumbnailCache::uriOf(path);
    QImage green = filled(64, 32, Qt::green);
    green.setText(QStringLiteral("Thumb::URI"), QString::fromUtf8(uri));
    green.setText(QStringLiteral("Thumb::MTime"), QString::number(mtime));
    QVERIFY(QDir().mkpath(root + QStringLiteral("/large")));
    QVERIFY(writeFile(cachedFile(root, QStringLiteral("large"), uri), withChunks(encoded(green, "png"), before)));
    const std::optional<QImage> cached = ThumbnailCache(root).find(uri, mtime, ThumbnailCache::Size::Large);
    QCOMPARE(cached.has_value(), found);
    if (found)
        QVERIFY(cached->size() == QSize(64, 32) && !cached->textKeys().contains(QStringLiteral("Comment")));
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
    QVERIFY(text.presence == EntryDetails::Presence::Present && text.size == 5 && text.modified.isValid()
            && !text.kindText.isEmpty());
    QCOMPARE(text.kind, EntryDetails::Kind::Text);
    const EntryDetails &broken = details->at(1);
    QVERIFY(broken.presence == EntryDetails::Presence::Present && broken.thumbnail.isEmpty());
    QCOMPARE(broken.kind, EntryDetails::Kind::Image);
    QCOMPARE(details->at(2).kind, EntryDetails::Kind::Folder);
    const EntryDetails &gone = details->at(3);
    QVERIFY(gone.presence == EntryDetails::Presence::Missing && !gone.kindText.isEmpty());
    QCOMPARE(gone.kind, EntryDetails::Kind::Audio);
    // Read from the file itself, not from a buffer: the whole-file check must not upset the decoder.
    const EntryDetails &photo = details->at(4);
    QCOMPARE(photo.thumbnailSize, QSize(256, 192));
    QCOMPARE(photo.thumbnailType, QByteArray("image/jpeg"));
}

// Only a name that leads nowhere is missing: a file or folder that is there but may not be read,
// or that lies behind a folder that may not be entered, is said to be unreadable.
void TestThumbnails::unreadableIsNotMissing()
{
    QTemporaryDir dir;
    const QDir root(dir.path());
    QVERIFY(writeFile(root.filePath(QStringLiteral("secret.txt")), "hidden"));
    QVERIFY(root.mkdir(QStringLiteral("closed")));
    QVERIFY(writeFile(root.filePath(QStringLiteral("closed/inside.txt")), "x"));
    QVERIFY(QFile::link(root.filePath(QStringLiteral("nowhere")), root.filePath(QStringLiteral("dangling.txt"))));
    for (const char *name : {"secret.txt", "closed"})
        QVERIFY(QFile::setPermissions(root.filePath(QString::fromLatin1(name)), {}));
    const auto reopen = qScopeGuard([&root] {
        QFile::setPermissions(root.filePath(QStringLiteral("closed")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    });
    const QStringList names = {QStringLiteral("secret.txt"), QStringLiteral("closed"),
                               QStringLiteral("closed/inside.txt"), QStringLiteral("gone.txt"),
                               QStringLiteral("dangling.txt")};
    QStringList paths;
    for (const QString &name : names)
        paths << root.filePath(name);
    std::optional<QList<EntryDetails>> details;
    {
        AsPlainUser plainUser(dir.path());
        details = EntryDetailsGatherer::gather(paths, {false, root.filePath(QStringLiteral("cache"))});
    }
    QVERIFY(details);
    using Presence = EntryDetails::Presence;
    const QList<Presence> expected = {Presence::Unreadable, Presence::Unreadable, Presence::Unreadable,
                                      Presence::Missing, Presence::Missing};
    for (qsizetype i = 0; i < names.size(); ++i)
        QVERIFY2(details->at(i).presence == expected.at(i), qPrintable(names.at(i)));
    // What stat tells of an unreadable file still counts: its size sorts the card.
    QCOMPARE(details->at(0).size, 6);
}

// Many files of one folder are looked at through the folder held open; what is found of each must
// be what is found of it alone, by its path: present, unreadable, missing, behind a folder that
// may not be entered, not a file at all.
void TestThumbnails::filesOfOneFolderAreLookedAtAsEachAlone()
{
    QTemporaryDir dir;
    const QDir root(dir.path());
    QVERIFY(root.mkdir(QStringLiteral("closed")) && root.mkdir(QStringLiteral("sub")));
    for (const char *name : {"a.txt", "secret.txt", "b.mp3", "plain", "closed/x.txt", "closed/y.txt", "closed/z.txt"})
        QVERIFY(writeFile(root.filePath(QString::fromUtf8(name)), "hello"));
    QVERIFY(QFile::link(root.filePath(QStringLiteral("nowhere")), root.filePath(QStringLiteral("dangling.txt"))));
    QVERIFY(::mkfifo(QFile::encodeName(root.filePath(QStringLiteral("pipe"))).constData(), 0644) == 0);
    for (const char *name : {"secret.txt", "closed"})
        QVERIFY(QFile::setPermissions(root.filePath(QString::fromLatin1(name)), {}));
    const auto reopen = qScopeGuard([&root] {
        QFile::setPermissions(root.filePath(QStringLiteral("closed")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    });
    QStringList paths;
    for (const char *name : {"a.txt", "secret.txt", "gone.txt", "dangling.txt", "sub", "pipe", "b.mp3", "plain",
                             "closed/x.txt", "closed/y.txt", "closed/z.txt", "sub/gone.txt"})
        paths << root.filePath(QString::fromUtf8(name));
    const EntryDetailsGatherer::Options options{false, root.filePath(QStringLiteral("cache"))};
    std::optional<QList<EntryDetails>> together;
    QList<EntryDetails> alone;
    {
        AsPlainUser plainUser(dir.path());
        together = EntryDetailsGatherer::gather(paths, options);
        for (const QString &path : std::as_const(paths))
            alone << EntryDetailsGatherer::gather({path}, options)->constFirst();
    }
    QVERIFY(together);
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const EntryDetails &a = together->at(i);
        const EntryDetails &b = alone.at(i);
        QVERIFY2(a.presence == b.presence && a.kind == b.kind && a.kindText == b.kindText && a.size == b.size
                     && a.modified == b.modified,
                 qPrintable(paths.at(i)));
    }
    QCOMPARE(together->at(1).presence, EntryDetails::Presence::Unreadable);
    QCOMPARE(together->at(3).presence, EntryDetails::Presence::Missing);
    QCOMPARE(together->at(9).presence, EntryDetails::Presence::Unreadable);
}

// A progress bar or a terminal line is told of progress about a thousand times, however many entries
// there are, and is told when all are done.
void TestThumbnails::progressIsToldNowAndThen()
{
    QTemporaryDir dir;
    constexpr qsizetype count = 20000;
    QStringList paths;
    for (qsizetype i = 0; i < count; ++i)
        paths << dir.filePath(QStringLiteral("gone %1.txt").arg(i));
    QList<qsizetype> told;
    const auto progress = [&told](qsizetype done, qsizetype total) {
        QCOMPARE(total, count);
        told << done;
    };
    QVERIFY(EntryDetailsGatherer::gather(paths, {false, dir.filePath(QStringLiteral("cache"))}, nullptr, progress));
    // Now and then: a count another thread told past already is not told again.
    QVERIFY2(told.size() >= 500 && told.size() <= 1001, qPrintable(QString::number(told.size())));
    QVERIFY(std::is_sorted(told.cbegin(), told.cend()) && std::adjacent_find(told.cbegin(), told.cend()) == told.cend());
    QCOMPARE(told.constLast(), count);
}

// Entries handed over a batch at a time, each gathered while the next is found, come back in the
// order they were handed over: read as they arrive, and taken once all are there. The last word of
// progress is that all are done.
void TestThumbnails::batchesComeBackInOrder()
{
    QTemporaryDir dir;
    const QDir root(dir.path());
    QStringList paths;
    for (int i = 0; i < 700; ++i) {
        const QString folder = QStringLiteral("folder %1").arg(i % 3);
        QVERIFY(root.mkpath(folder));
        paths << root.filePath(folder + QStringLiteral("/file %1.txt").arg(i));
        QVERIFY(writeFile(paths.constLast(), QByteArray(i, 'x')));
    }
    QList<qsizetype> told;
    EntryDetailsGatherer gathering({false, root.filePath(QStringLiteral("cache"))}, nullptr,
                                   [&told](qsizetype done, qsizetype) { told << done; });
    // Batches of a few entries, and of more than a worker's part.
    for (qsizetype first = 0, size = 7; first < paths.size(); first += size, size = size == 7 ? 300 : 7)
        gathering.add(paths.mid(first, size));
    const ArrivingDetails &arriving = gathering.arriving();
    QCOMPARE(arriving.size(), paths.size());
    for (qsizetype i = 0; i < paths.size(); ++i) {
        QVERIFY(arriving.waitFor(i + 1));
        QCOMPARE(arriving.at(i).size, i);
    }
    QCOMPARE(gathering.missedWakes(), 0); // each wait was woken, not found its details by looking again
    const std::optional<EntryDetailsList> details = gathering.take();
    QVERIFY(details);
    QCOMPARE(details->size(), paths.size());
    for (qsizetype i = 0; i < paths.size(); ++i)
        QCOMPARE(details->at(i).size, i);
    QVERIFY(!told.isEmpty());
    QCOMPARE(told.constLast(), paths.size());
    QCOMPARE(told.count(paths.size()), 1);
}

// A long list is gathered in parts of a few hundred entries, each by one worker; its folders' runs
// of files begin and end anywhere in a part, or span several. The details come back in order.
void TestThumbnails::aLongListComesBackInOrder()
{
    QTemporaryDir dir;
    const QDir root(dir.path());
    QStringList paths;
    for (const int files : {1, 300, 2, 3, 1, 700, 255, 1, 257}) {
        const QString folder = QStringLiteral("folder %1").arg(paths.size());
        QVERIFY(root.mkdir(folder));
        for (int i = 0; i < files; ++i) {
            paths << root.filePath(folder + QStringLiteral("/file %1.txt").arg(i));
            // Every third is missing; the others are as long as their place in the list.
            if (paths.size() % 3 != 0)
                QVERIFY(writeFile(paths.constLast(), QByteArray(paths.size() - 1, 'x')));
        }
    }
    const std::optional<QList<EntryDetails>> details =
        EntryDetailsGatherer::gather(paths, {false, root.filePath(QStringLiteral("cache"))});
    QVERIFY(details);
    QCOMPARE(details->size(), paths.size());
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const EntryDetails &entry = details->at(i);
        if ((i + 1) % 3 != 0)
            QVERIFY2(entry.presence == EntryDetails::Presence::Present && entry.size == i, qPrintable(paths.at(i)));
        else
            QVERIFY2(entry.presence == EntryDetails::Presence::Missing, qPrintable(paths.at(i)));
    }
}

void TestThumbnails::ownersBitsDecideForTheOwnerAlone_data()
{
    using Presence = EntryDetails::Presence;
    QTest::addColumn<bool>("own");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("presence");
    QTest::newRow("own, the owner may read") << true << 0400 << int(Presence::Present);
    // The owner's bits are the owner's rights, even where everybody else's would let it read.
    QTest::newRow("own, only the others may read") << true << 0044 << int(Presence::Unreadable);
    QTest::newRow("another's, only its owner may read") << false << 0400 << int(Presence::Unreadable);
    QTest::newRow("another's, the others may read") << false << 0004 << int(Presence::Present);
}

// A file of a folder looked at through the folder held open is readable by its owner's bits when
// it is the user's own, and as the system says otherwise.
void TestThumbnails::ownersBitsDecideForTheOwnerAlone()
{
    QFETCH(bool, own);
    QFETCH(int, mode);
    QFETCH(int, presence);
    if (!own && geteuid() != 0)
        QSKIP("Only root makes a file of another user");
    QTemporaryDir dir;
    const QDir root(dir.path());
    const auto makeFiles = [&root, mode] {
        for (const char *name : {"file.txt", "beside1.txt", "beside2.txt", "beside3.txt"})
            QVERIFY(writeFile(root.filePath(QString::fromLatin1(name)), "hello"));
        QVERIFY(::chmod(QFile::encodeName(root.filePath(QStringLiteral("file.txt"))).constData(), mode_t(mode)) == 0);
    };
    if (!own)
        makeFiles(); // by root, before the test becomes a plain user
    std::optional<QList<EntryDetails>> details;
    {
        AsPlainUser plainUser(dir.path());
        if (own)
            makeFiles();
        const QStringList names = root.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
        QStringList paths;
        for (const QString &name : names)
            paths << root.filePath(name);
        details = EntryDetailsGatherer::gather(paths, {false, root.filePath(QStringLiteral("cache"))});
    }
    QVERIFY(details && details->size() == 4);
    QCOMPARE(int(details->constLast().presence), presence); // file.txt sorts last
}

// Entries that would hold the page back if they were read get cards that say what they are: a pipe
// without a writer and a terminal nobody types into (for ever), a socket and a device that are no
// files at all, and a progressive JPEG of 144 bytes that claims 30000 by 30000 pixels (half a
// minute and 5 GB, decoded).
void TestThumbnails::nothingWaits()
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("pipe"));
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
    QVERIFY(terminal >= 0 && ::grantpt(terminal) == 0 && ::unlockpt(terminal) == 0);
    const auto closeTerminal = qScopeGuard([terminal] { ::close(terminal); });
    const QString socketPath = dir.filePath(QStringLiteral("socket"));
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const auto closeSocket = qScopeGuard([socket] { ::close(socket); });
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, QFile::encodeName(socketPath).constData(), sizeof address.sun_path - 1);
    QCOMPARE(::bind(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
    const QString huge = dir.filePath(QStringLiteral("huge.jpg"));
    const QByteArray hugeJpeg = claimingJpeg(0xC2, 30000, 30000, 3, 3);
    QVERIFY(writeFile(huge, hugeJpeg));
    struct Entry
    {
        QString path;
        QString mimeType;
        qint64 size;
    };
    const QList<Entry> entries = {{pipe, QStringLiteral("inode/fifo"), -1},
                                  {QString::fromLocal8Bit(::ptsname(terminal)), QStringLiteral("inode/chardevice"), -1},
                                  {socketPath, QStringLiteral("inode/socket"), -1},
                                  {QStringLiteral("/dev/null"), QStringLiteral("inode/chardevice"), -1},
                                  {huge, QStringLiteral("image/jpeg"), hugeJpeg.size()}};
    QStringList paths;
    for (const Entry &entry : entries)
        paths << entry.path;

    QElapsedTimer timer;
    timer.start();
    const auto details = EntryDetailsGatherer::gather(paths, {true, dir.filePath(QStringLiteral("cache"))});
    QVERIFY2(timer.elapsed() < 5000, QByteArray::number(timer.elapsed()));
    QVERIFY(details);
    const QMimeDatabase mimes;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const EntryDetails &card = details->at(i);
        QVERIFY2(card.presence == EntryDetails::Presence::Present, qPrintable(entries.at(i).path));
        QCOMPARE(card.kindText, mimes.mimeTypeForName(entries.at(i).mimeType).comment());
        QCOMPARE(card.size, entries.at(i).size);
        QVERIFY(card.modified.isValid() && card.thumbnail.isEmpty());
    }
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
    PageDocument document;
    document.entries = paths;
    document.format = PageFormat::Modern;
    QString error;
    QCOMPARE(writePage(page, document, &error, &cancel), SaveOutcome::Cancelled);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old page"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("page.html")});
}

void TestThumbnails::cancelHalfWayWritesNothing_data()
{
    QTest::addColumn<bool>("inPlace"); // the folder allows no new file: the page is rewritten in place
    QTest::newRow("written beside the old page") << false;
    QTest::newRow("rewritten in place") << true;
}

// Cards are written as their details arrive: a cancel once half are gathered, after the first
// cards were written, gives the page up, and leaves the page that was there whole. A page that
// can only be rewritten in place is not touched before all details are there.
void TestThumbnails::cancelHalfWayWritesNothing()
{
    QFETCH(bool, inPlace);
    QTemporaryDir dir;
    AsPlainUser plainUser(dir.path());
    constexpr qsizetype count = 20000; // cards written in several blocks
    PageDocument document;
    document.format = PageFormat::Modern;
    for (qsizetype i = 0; i < count; ++i)
        document.entries << dir.filePath(QStringLiteral("missing-%1.txt").arg(i));
    const QString page = dir.filePath(QStringLiteral("page.html"));
    QVERIFY(writeFile(page, "old page"));
    const auto reopen = qScopeGuard([&dir] {
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });
    if (inPlace)
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    std::atomic<bool> cancel = false;
    const auto cancelHalfWay = [&cancel](qsizetype done, qsizetype total) {
        if (done >= total / 2)
            cancel = true;
    };
    QString error;
    QList<UnusableEntry> unusable;
    QCOMPARE(writePage(page, document, &error, &cancel, cancelHalfWay, &unusable), SaveOutcome::Cancelled);
    QVERIFY(error.isEmpty() && unusable.isEmpty());
    QFile old(page);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old page"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("page.html")});
}

QTEST_GUILESS_MAIN(TestThumbnails)
#include "tst_thumbnails.moc"
