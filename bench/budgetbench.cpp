// Decodes as thumbnails the largest images of each kind that the decoding budget admits, with the
// content that costs each decoder the most (noise at full quality), and prints for each the time
// it takes (the median of three runs, each in a process of its own; by the clock and on its own
// core) and the memory it adds at its peak. The images are made once and kept in the system's
// temporary folder (listweave-budgetbench-images); vips makes those that Qt cannot write.
#include "childprocess.h"
#include "thumbnails/decodebudget.h"
#include "thumbnails/thumbnailmaker.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QProcess>
#include <QTextStream>

#include <ctime>
#include <functional>

namespace {

constexpr int runs = 3;

// Pixels that no codec can predict, the same on every run.
QImage noise(QSize size, QImage::Format format)
{
    QImage image(size, format);
    quint32 seed = 12345;
    for (int y = 0; y < size.height(); ++y) {
        uchar *line = image.scanLine(y);
        for (qsizetype i = 0; i < image.bytesPerLine(); ++i)
            line[i] = uchar((seed = seed * 1664525 + 1013904223) >> 24);
    }
    return image;
}

QImage noise(int side, QImage::Format format)
{
    return noise(QSize(side, side), format);
}

void writeImage(const QImage &image, const QString &path, const char *format, int quality = -1, int compression = -1)
{
    QImageWriter writer(path, format);
    writer.setQuality(quality);
    writer.setCompression(compression);
    if (!writer.write(image))
        qFatal("cannot write %s: %s", qPrintable(path), qPrintable(writer.errorString()));
}

// Runs vips on RGB noise of the size given, kept for it in a file that %1 in arguments names.
void runVipsOnNoise(QSize size, const QString &path, QStringList arguments)
{
    const QString source = path + QStringLiteral(".ppm");
    writeImage(noise(size, QImage::Format_RGB888), source, "ppm");
    for (QString &argument : arguments)
        argument = argument.arg(source);
    const int status = QProcess::execute(QStringLiteral("vips"), arguments);
    QFile::remove(source);
    if (status != 0)
        qFatal("vips could not write %s", qPrintable(path));
}

// Numbers as text (P3): a line of 3 × side numbers, side times.
void writeTextPixmap(int side, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    const QImage pixels = noise(side, QImage::Format_RGB888);
    file.write(QStringLiteral("P3\n%1 %1\n255\n").arg(side).toLatin1());
    for (int y = 0; y < side; ++y) {
        QByteArray line;
        for (int i = 0; i < side * 3; ++i)
            line += QByteArray::number(pixels.constScanLine(y)[i]) + ' ';
        file.write(line + '\n');
    }
}

// The pieces of a JPEG: its segments, and each scan with its entropy-coded data.
struct JpegPiece
{
    QByteArray bytes;
    bool scan;
};

QList<JpegPiece> jpegPieces(const QByteArray &jpeg)
{
    QList<JpegPiece> pieces;
    qsizetype at = 2;
    while (at + 4 <= jpeg.size() && uchar(jpeg.at(at + 1)) != 0xD9) {
        const bool scan = uchar(jpeg.at(at + 1)) == 0xDA;
        qsizetype end = at + 2 + (uchar(jpeg.at(at + 2)) << 8 | uchar(jpeg.at(at + 3)));
        // A scan's data runs to the next marker: 0xFF followed by neither 0 nor a restart.
        while (scan && end + 1 < jpeg.size()
               && (uchar(jpeg.at(end)) != 0xFF || jpeg.at(end + 1) == 0
                   || (uchar(jpeg.at(end + 1)) >= 0xD0 && uchar(jpeg.at(end + 1)) <= 0xD7)))
            ++end;
        pieces.append({jpeg.mid(at, end - at), scan});
        at = end;
    }
    return pieces;
}

// The progressive JPEG at its most costly within the budget: its heaviest scan repeated while the
// file stays within its limit, then its lightest until it has as many scans as are admitted.
// libjpeg takes a repeated scan as a new pass, with a warning.
void writeWithScansRepeated(const QString &sourcePath, const QString &path)
{
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(sourcePath));
    const QList<JpegPiece> pieces = jpegPieces(source.readAll());
    const JpegPiece *heaviest = nullptr;
    const JpegPiece *lightest = nullptr;
    qsizetype size = 4;
    int scans = 0;
    for (const JpegPiece &piece : pieces) {
        size += piece.bytes.size();
        if (!piece.scan)
            continue;
        ++scans;
        if (!heaviest || piece.bytes.size() > heaviest->bytes.size())
            heaviest = &piece;
        if (!lightest || piece.bytes.size() < lightest->bytes.size())
            lightest = &piece;
    }
    QByteArray repeated;
    while (scans < DecodeBudget::wholeImageJpegScans
           && size + repeated.size() + heaviest->bytes.size() <= DecodeBudget::wholeImageJpegFileBytes) {
        repeated += heaviest->bytes;
        ++scans;
    }
    repeated += lightest->bytes.repeated(DecodeBudget::wholeImageJpegScans - scans);
    QByteArray jpeg("\xFF\xD8", 2);
    for (const JpegPiece &piece : pieces)
        jpeg += &piece == heaviest ? piece.bytes + repeated : piece.bytes;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(jpeg + "\xFF\xD9") != jpeg.size() + 2)
        qFatal("cannot write %s", qPrintable(path));
}

struct Sample
{
    QString name;
    QString file;
    std::function<void(const QString &path)> make;
};

// The largest of each kind that the budget admits. A sequential JPEG of 18000 by 18000 pixels
// (972 million samples) with noise in its top rows, enough to fill its file's limit; a JPEG
// decoded whole of 4000 by 4000 (48 million samples, 45 MB of noise), and the same with as many
// scans as are admitted; the other formats at 4096 by 3072 pixels; text at 512 by 512.
QList<Sample> samples(const QDir &folder)
{
    const auto inFolder = [&folder](const char *name) { return folder.filePath(QString::fromLatin1(name)); };
    const QStringList fullQuality = {QStringLiteral("--Q=100"), QStringLiteral("--subsample-mode=off")};
    const QSize whole(4096, 3072);
    const auto vipsSave = [whole](const char *saver, const QStringList &options) {
        return [=](const QString &path) {
            runVipsOnNoise(whole, path, QStringList{QString::fromLatin1(saver), QStringLiteral("%1"), path} + options);
        };
    };
    return {
        {QStringLiteral("sequential JPEG 18000x18000 4:4:4, noise in 2600 rows"), inFolder("sequential.jpg"),
         [](const QString &path) {
             runVipsOnNoise(QSize(18000, 2600), path,
                            {QStringLiteral("embed"), QStringLiteral("%1"), path + QStringLiteral("[Q=100,subsample-mode=off]"),
                             QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("18000"), QStringLiteral("18000")});
         }},
        {QStringLiteral("progressive JPEG 4000x4000 4:4:4"), inFolder("progressive.jpg"),
         [=](const QString &path) {
             runVipsOnNoise(QSize(4000, 4000), path,
                            QStringList{QStringLiteral("jpegsave"), QStringLiteral("%1"), path, QStringLiteral("--interlace")}
                                + fullQuality);
         }},
        {QStringLiteral("progressive JPEG 4000x4000 in 20 scans"), inFolder("scans.jpg"),
         [=](const QString &path) { writeWithScansRepeated(inFolder("progressive.jpg"), path); }},
        {QStringLiteral("PNG 4096x3072 16-bit RGBA"), inFolder("deep.png"),
         [whole](const QString &path) { writeImage(noise(whole, QImage::Format_RGBA64), path, "png"); }},
        {QStringLiteral("PNG 4096x3072 interlaced"), inFolder("interlaced.png"), vipsSave("pngsave", {QStringLiteral("--interlace")})},
        {QStringLiteral("WebP 4096x3072 lossy"), inFolder("lossy.webp"),
         [whole](const QString &path) { writeImage(noise(whole, QImage::Format_RGB32), path, "webp", 99); }},
        {QStringLiteral("WebP 4096x3072 lossless"), inFolder("lossless.webp"),
         [whole](const QString &path) { writeImage(noise(whole, QImage::Format_ARGB32), path, "webp", 100); }},
        {QStringLiteral("GIF 4096x3072"), inFolder("noise.gif"), vipsSave("gifsave", {})},
        {QStringLiteral("TIFF 4096x3072 LZW"), inFolder("noise.tiff"),
         [whole](const QString &path) { writeImage(noise(whole, QImage::Format_ARGB32), path, "tiff", -1, 1); }},
        {QStringLiteral("BMP 4096x3072"), inFolder("noise.bmp"),
         [whole](const QString &path) { writeImage(noise(whole, QImage::Format_RGB32), path, "bmp"); }},
        {QStringLiteral("PPM 4096x3072"), inFolder("noise.ppm"),
         [whole](const QString &path) { writeImage(noise(whole, QImage::Format_RGB888), path, "ppm"); }},
        {QStringLiteral("XPM 512x512 of 262144 colours"), inFolder("noise.xpm"),
         [](const QString &path) { writeImage(noise(512, QImage::Format_RGB32), path, "xpm"); }},
        {QStringLiteral("PPM 512x512 as text"), inFolder("text.ppm"), [](const QString &path) { writeTextPixmap(512, path); }},
    };
}

double threadCpuMs()
{
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// A line of /proc/self/status, in kB.
qint64 statusKb(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').constFirst().toLongLong();
    }
    return 0;
}

// Decodes path once and prints whether the budget admits it and whether it decoded, the time by
// the clock and on this thread's core in ms, and the memory added at the peak in kB.
int decodeOnce(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    const bool admitted = DecodeBudget::admits(&file, QImageReader::imageFormat(&file));
    // The peak resident size starts again from the present one.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
        qFatal("cannot reset the peak memory");
    clear.close();
    const qint64 residentKb = statusKb("VmRSS:");
    const double cpuStart = threadCpuMs();
    QElapsedTimer timer;
    timer.start();
    const bool decoded = !ThumbnailMaker::decode(&file).isNull();
    const double ms = timer.nsecsElapsed() / 1e6;
    QTextStream(stdout) << admitted << ' ' << decoded << ' ' << ms << ' ' << threadCpuMs() - cpuStart << ' '
                        << statusKb("VmHWM:") - residentKb << Qt::endl;
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--decode") == 0)
        return decodeOnce(QString::fromLocal8Bit(argv[2]));
    const QDir folder(QDir::temp().filePath(QStringLiteral("listweave-budgetbench-images")));
    folder.mkpath(QStringLiteral("."));
    QTextStream out(stdout);
    for (const Sample &sample : samples(folder)) {
        if (!QFileInfo::exists(sample.file))
            sample.make(sample.file);
        QList<double> ms;
        QList<double> cpuMs;
        double peakKb = 0;
        QList<QByteArray> verdict;
        for (int run = 0; run < runs; ++run) {
            const ChildRun child = runChild(app.applicationFilePath(), {QStringLiteral("--decode"), sample.file});
            const QList<QByteArray> fields = child.output.trimmed().split(' ');
            if (!child.succeeded || fields.size() != 5)
                qFatal("could not decode %s", qPrintable(sample.file));
            verdict = fields.mid(0, 2);
            ms << fields.at(2).toDouble();
            cpuMs << fields.at(3).toDouble();
            peakKb = qMax(peakKb, fields.at(4).toDouble());
        }
        out << QStringLiteral("budget image=\"%1\" file_mb=%2 admitted=%3 decoded=%4 ms=%5 cpu_ms=%6 peak_mb=%7")
                   .arg(sample.name)
                   .arg(QFileInfo(sample.file).size() / 1048576.0, 0, 'f', 1)
                   .arg(verdict.at(0) == "1" ? "yes" : "no", verdict.at(1) == "1" ? "yes" : "no")
                   .arg(median(ms), 0, 'f', 0)
                   .arg(median(cpuMs), 0, 'f', 0)
                   .arg(peakKb / 1024, 0, 'f', 0)
            << Qt::endl;
    }
    return 0;
}
