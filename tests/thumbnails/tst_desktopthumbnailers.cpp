// The desktop's thumbnailers: how their key files are found and their Exec lines split, Debian's
// own for a video and a PDF, and ones that hang, crash or lie; in bwrap and run directly.
#include "thumbnails/entrydetailsgatherer.h"
#include "thumbnails/thumbnailcache.h"
#include "thumbnails/thumbnailercommand.h"
#include "thumbnails/thumbnailerprocess.h"
#include "thumbnails/thumbnailerregistry.h"
#include "system/filenamebytes.h"
#include "encodedimage.h"
#include "thumbnails/cachefiles.h"
#include "scopedenvironment.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <csignal>
#include <cstdio>

using namespace std::chrono_literals;

namespace {

// An argument of an Exec line as a key file holds it: double-quoted by the desktop entry rules,
// then its backslashes doubled by the key file's.
QString quotedArgument(QString argument)
{
    // Backslashes go first, so the escapes added for the other three characters are not escaped
    // again; for example a"b becomes a\"b here.
    for (const char *special : {"\\", "\"", "`", "$"})
        argument.replace(QLatin1String(special), QLatin1Char('\\') + QLatin1String(special));
    // Every backslash is then doubled, including those just added, so a"b ends as "a\\"b" and $x
    // ends as "\\$x" in the key file.
    return QString(QLatin1Char('"') + argument + QLatin1Char('"')).replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
}

// A thumbnailer that runs script in sh, given the input file and the output path as $0 and $1.
QByteArray shellThumbnailer(const QString &script, const QString &mimeType)
{
    // TryExec names sh so that the registry finds the thumbnailer installed. The script is the
    // single quoted argument after -c, and sh gives the arguments that follow it to the script as
    // $0 and $1, so %i becomes $0 and %o becomes $1.
    return "[Thumbnailer Entry]\nTryExec=sh\nExec=/bin/sh -c " + quotedArgument(script).toUtf8()
           + " %i %o\nMimeType=" + mimeType.toUtf8() + ";\n";
}

// A picture that octal escapes of printf spell, for sh to write.
QString printfEscapes(const QByteArray &bytes)
{
    // Each byte is written as a backslash and exactly three octal digits. Byte 0x89 gives \211 and
    // byte 10 gives \012; the fixed width keeps a following digit from being read as part of the
    // escape.
    QString escapes;
    // Converting to uchar before uint keeps bytes of 0x80 and above from sign-extending into huge
    // numbers.
    for (const char byte : bytes)
        escapes += QStringLiteral("\\%1").arg(uint(uchar(byte)), 3, 8, QLatin1Char('0'));
    return escapes;
}

// A PDF of one page, red all over.
QByteArray redPdf()
{
    // The content stream sets the fill colour to red and fills a 200 by 100 rectangle, which is
    // the whole MediaBox of the page.
    const QByteArray content = "1 0 0 rg 0 0 200 100 re f";
    // The objects are numbered 1 to 4 by their place in this list: catalog, pages, page, content.
    // The "2 0 R" style references depend on that order.
    const QByteArrayList objects = {
        "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Contents 4 0 R >>",
        "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "\nendstream"};
    QByteArray pdf = "%PDF-1.4\n";
    QByteArray offsets;
    // Each cross-reference entry records the offset of its object before the object is appended.
    // The first object starts at offset 9, the length of "%PDF-1.4\n", so its entry is "0000000009
    // 00000 n \n".
    for (qsizetype i = 0; i < objects.size(); ++i) {
        // Ten digits, a five-digit generation, "n", and a space before the newline make each entry
        // the fixed 20 bytes that PDF readers expect.
        offsets += QByteArray::number(pdf.size()).rightJustified(10, '0') + " 00000 n \n";
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects.at(i) + "\nendobj\n";
    }
    // startxref must give the byte offset where the "xref" keyword begins, which is the size of
    // the PDF before the table is appended.
    const QByteArray xref = QByteArray::number(pdf.size());
    // "0 5" and /Size 5 count the free entry 0 plus the four objects.
    return pdf + "xref\n0 5\n0000000000 65535 f \n" + offsets + "trailer\n<< /Size 5 /Root 1 0 R >>\nstartxref\n" + xref
           + "\n%%EOF\n";
}

// A second of red video, made by ffmpeg.
bool writeRedVideo(const QString &path)
{
    // The lavfi colour source makes one second of solid red at 320x240. QProcess::execute returns
    // the exit code, and a negative value when ffmpeg cannot start or crashes, so only a clean run
    // gives true.
    return QProcess::execute(QStringLiteral("ffmpeg"), {QStringLiteral("-loglevel"), QStringLiteral("error"),
                                                        QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                                        QStringLiteral("color=c=red:s=320x240:d=1"), QStringLiteral("-c:v"),
                                                        QStringLiteral("mpeg4"), path})
           == 0;
}

// A picture whose left half is red and right half blue.
QImage halves()
{
    // At 300x200, a thumbnail scaled to a width of 256 keeps the ratio: 200 * 256 / 300 = 170.67
    // gives 256x170, the size the rows compare. Pixel (10, 85) lies in the red half.
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width() / 2; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    return image;
}

// The thresholds are loose because video encoding, PDF rendering and scaling shift pure red by
// some amount.
bool isReddish(QRgb pixel)
{
    return qRed(pixel) > 180 && qGreen(pixel) < 80 && qBlue(pixel) < 80;
}

// Whether a process still lives (not merely waits to be reaped) whose command line is that.
bool isRunning(const QByteArray &commandLine)
{
    // Entries in /proc that are not processes either have no cmdline or hold one that does not
    // match, so they are passed over.
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        // cmdline holds each argument followed by a NUL byte, which is why callers build
        // commandLine with an explicit length, as in "sleep\0" "3613\0" of 11 bytes.
        if (!cmdline.open(QIODevice::ReadOnly) || cmdline.readAll() != commandLine || !stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray status = stat.readAll();
        // The command name in stat sits in parentheses and may itself hold spaces or ')'. The
        // state letter therefore comes two bytes after the last ')'. A 'Z' marks a zombie that has
        // already exited.
        if (status.mid(status.lastIndexOf(')') + 2, 1) != "Z")
            return true;
    }
    return false;
}

// Why the sandbox's rows cannot run here; empty where they can.
QString sandboxMissing()
{
    // findExecutable searches PATH; an empty result means bwrap is not there at all.
    const QString bwrap = QStandardPaths::findExecutable(QStringLiteral("bwrap"));
    if (bwrap.isEmpty())
        return QStringLiteral("bwrap is not installed (scripts/install-deps --test installs bubblewrap)");
    // bwrap is installed, but the sandbox cannot run in this environment;
    // runsDirectlyWhereTheSandboxCannotStart checks the fallback for this case.
    if (!ThumbnailerProcess::sandboxStarts(bwrap))
        return QStringLiteral("bwrap's sandbox cannot start here (a chroot, a container without user namespaces, or "
                              "a kernel that keeps them from users); runsDirectlyWhereTheSandboxCannotStart tests what "
                              "runs instead");
    return {};
}

void skipWithoutSandbox(bool sandboxed)
{
    // The static means bwrap is probed once per test run, however many sandboxed rows ask.
    static const QString missing = sandboxMissing();
    // Rows that run thumbnailers directly never skip, whatever the sandbox's state.
    if (sandboxed && !missing.isEmpty())
        QSKIP(qPrintable(missing));
}

// These options put the cache under cacheRoot. They give each thumbnailer 2 s, so rows whose
// script hangs finish well inside their 30 s check; debiansThumbnailersMakeThumbnails raises the
// limit.
EntryDetailsGatherer::Options optionsFor(const QString &cacheRoot, bool sandboxed)
{
    EntryDetailsGatherer::Options options;
    options.cacheRoot = cacheRoot;
    options.thumbnailers.time = 2s;
    options.thumbnailers.sandboxed = sandboxed;
    return options;
}

// A thumbnailer of the test's own that runs script (see shellThumbnailer) for the one type it is
// installed for, and a picture of halves() under a name of that type, which only it can show.
class ScriptedThumbnailer
{
public:
    // m_dir is declared before the two ScopedEnvironment members, so it is built first and its
    // paths are valid in these initializers. Members are destroyed in reverse order, so the
    // environment is restored before the folder is removed.
    explicit ScriptedThumbnailer(const QString &script)
        : m_dataHome(ScopedEnvironment("XDG_DATA_HOME", QFile::encodeName(m_dir.filePath("home"))))
        // The system's folders stay, after the test's, for the MIME database they hold.
        , m_dataFolders(ScopedEnvironment("XDG_DATA_DIRS", QFile::encodeName(m_dir.filePath("data"))
                                                                + ":/usr/local/share:/usr/share"))
    {
        // The thumbnailers folder sits under the data folder listed first in XDG_DATA_DIRS.
        QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("data/thumbnailers"))));
        install(script);
        // The picture is PNG bytes under an .odt name. Matched by extension, it is OpenDocument
        // text, so only the test's thumbnailer can turn it into a picture.
        QVERIFY(writeFile(picture(), encoded(halves(), "png")));
    }

    // Each call writes the same key file name, so a later script replaces the earlier one.
    void install(const QString &script) const
    {
        QVERIFY(writeFile(m_dir.filePath(QStringLiteral("data/thumbnailers/test.thumbnailer")),
                          shellThumbnailer(script, QStringLiteral("application/vnd.oasis.opendocument.text"))));
    }

    QString folder() const { return m_dir.path(); }
    QString picture() const { return m_dir.filePath(QStringLiteral("letter.odt")); }
    // A cache inside the temporary folder leaves the user's own cache untouched, and each instance
    // starts with an empty cache.
    QString cacheRoot() const { return m_dir.filePath(QStringLiteral("thumbnails")); }

    QByteArray thumbnailOf(const QString &path, const EntryDetailsGatherer::Options &options) const
    {
        // The optional is dereferenced and first() is taken, so gather is expected to succeed and
        // return one entry for the one path.
        return EntryDetailsGatherer::gather({path}, options)->first().thumbnail;
    }
    QByteArray thumbnailOf(const QString &path, bool sandboxed) const
    {
        return thumbnailOf(path, optionsFor(cacheRoot(), sandboxed));
    }

private:
    QTemporaryDir m_dir;
    ScopedEnvironment m_dataHome;
    ScopedEnvironment m_dataFolders;
};

} // namespace

// Most rows run twice, in bwrap and run directly, and their data tag ends with which one.
class TestDesktopThumbnailers : public QObject
{
    Q_OBJECT

private slots:
    void splitsExecLines_data();
    void splitsExecLines();
    void findsThumbnailersAsFileManagersDo_data();
    void findsThumbnailersAsFileManagersDo();
    void debiansThumbnailersMakeThumbnails_data();
    void debiansThumbnailersMakeThumbnails();
    void misbehavingThumbnailersFail_data();
    void misbehavingThumbnailersFail();
    void thumbnailersGetTheirFileAndLeaveNothing_data();
    void thumbnailersGetTheirFileAndLeaveNothing();
    void runsDirectlyWhereTheSandboxCannotStart_data();
    void runsDirectlyWhereTheSandboxCannotStart();
    void endingTheCommandLineEndsItsThumbnailers_data();
    void endingTheCommandLineEndsItsThumbnailers();
};

void TestDesktopThumbnailers::splitsExecLines_data()
{
    QTest::addColumn<QString>("exec");
    QTest::addColumn<QStringList>("command"); // empty: refused
    // The input path holds a space, a double quote and $(…), so a field code must give exactly one
    // argument, with nothing read by a shell.
    const QString input = QStringLiteral("/in put/\"$(reboot)\" a.mp4");
    // Runs of spaces and a tab both split arguments, %s becomes the size 256, and -f passes
    // through unchanged.
    QTest::newRow("arguments part at spaces, each field code one argument")
        << "ffmpegthumbnailer  -i %i\t-o %o -s %s -f"
        << QStringList{"ffmpegthumbnailer", "-i", input, "-o", "/out/t.png", "-s", "256", "-f"};
    // A field code inside a larger argument is replaced in place; %s appears twice and gives 256
    // both times.
    QTest::newRow("a field code within an argument") << "t --uri=%u --size=%sx%s"
                                                     << QStringList{"t", "--uri=file:///in%20put/a.mp4", "--size=256x256"};
    QTest::newRow("quotes keep spaces and take escapes")
        << R"("/opt/my thumbnailer" "say \"hi\" \$HOME \\ \`x\` \n" a"b c"d)"
        << QStringList{"/opt/my thumbnailer", R"(say "hi" $HOME \ `x` \n)", "ab cd"};
    QTest::newRow("a field code in quotes, maybe a shell's script, is left as it is")
        << "sh -c \"convert %i %o\" %i" << QStringList{"sh", "-c", "convert %i %o", input};
    // %% becomes %. %f, a code thumbnailers are not given, becomes nothing, so "%f%i" gives the
    // input alone.
    QTest::newRow("a percent sign, and a code thumbnailers are not given")
        << "t 100%% %f%i" << QStringList{"t", "100%", input};
    // An unclosed quote and a blank line both make thumbnailerCommand give no command, which
    // value_or turns into the empty list.
    QTest::newRow("a quote left open") << "t \"open %i" << QStringList();
    QTest::newRow("nothing to run") << "  " << QStringList();
}

void TestDesktopThumbnailers::splitsExecLines()
{
    QFETCH(QString, exec);
    QFETCH(QStringList, command);
    // The fields are the URI, the input path, the output path and the size, matching the rows'
    // expectations.
    const ThumbnailerFields fields = {QStringLiteral("file:///in%20put/a.mp4"),
                                      QStringLiteral("/in put/\"$(reboot)\" a.mp4"), QStringLiteral("/out/t.png"), 256};
    QCOMPARE(thumbnailerCommand(exec, fields).value_or(QStringList()), command);
}

void TestDesktopThumbnailers::findsThumbnailersAsFileManagersDo_data()
{
    QTest::addColumn<QString>("mimeType");
    QTest::addColumn<QString>("exec"); // empty: none
    // C source is found through the first folder's thumbnailer for text/plain, which text/x-csrc
    // inherits from. The second folder's a.thumbnailer, which names text/x-csrc directly, is never
    // read.
    QTest::newRow("a type it inherits from") << "text/x-csrc" << "plain %i";
    // b.thumbnailer names text/x-chdr itself, and that wins over any thumbnailer for a type it
    // inherits from.
    QTest::newRow("its own type before one it inherits from") << "text/x-chdr" << "headers %i";
    // c.thumbnailer lists application/x-pdf, which the MIME database treats as an alias of
    // application/pdf.
    QTest::newRow("an alias of its type") << "application/pdf" << "pdf %i";
    // d.thumbnailer's spaces around '=' are trimmed, its comment is skipped and \s becomes a
    // space. Its [Desktop Entry] group, which lists audio/flac, is ignored, which also leaves flac
    // with no thumbnailer.
    QTest::newRow("key file escapes undone, other groups ignored") << "application/zip" << "zip files %i";
    // The TryExec path does not exist, so e.thumbnailer is dropped.
    QTest::newRow("its TryExec not installed") << "video/mp4" << QString();
    // f.notathumbnailer lacks the .thumbnailer suffix, so it is never read.
    QTest::newRow("nothing for it") << "audio/flac" << QString();
}

void TestDesktopThumbnailers::findsThumbnailersAsFileManagersDo()
{
    QFETCH(QString, mimeType);
    QFETCH(QString, exec);
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("first"));
    const QString second = dir.filePath(QStringLiteral("second"));
    // Two data folders, each with a thumbnailers subfolder, let the test check precedence between
    // them.
    QVERIFY(QDir().mkpath(first + QStringLiteral("/thumbnailers")) && QDir().mkpath(second + QStringLiteral("/thumbnailers")));
    const auto install = [](const QString &folder, const char *name, const QByteArray &entry) {
        return writeFile(folder + QStringLiteral("/thumbnailers/") + QLatin1String(name), "[Thumbnailer Entry]\n" + entry);
    };
    QVERIFY(install(first, "a.thumbnailer", "Exec=plain %i\nMimeType=text/plain;\n"));
    // Hidden by the first folder's key file of the same name.
    QVERIFY(install(second, "a.thumbnailer", "Exec=hidden %i\nMimeType=text/x-csrc;\n"));
    // The MimeType list has no closing ';' and must still be parsed.
    QVERIFY(install(second, "b.thumbnailer", "TryExec=sh\nExec=headers %i\nMimeType=image/x-foo;text/x-chdr\n"));
    QVERIFY(install(second, "c.thumbnailer", "Exec=pdf %i\nMimeType=application/x-pdf;\n"));
    QVERIFY(install(second, "d.thumbnailer", "# a comment\nExec = zip\\sfiles %i\nMimeType=application/zip;\n"
                                             "[Desktop Entry]\nExec=wrong\nMimeType=audio/flac;\n"));
    QVERIFY(install(second, "e.thumbnailer", "TryExec=/nonexistent/thumbnailer\nExec=e %i\nMimeType=video/mp4;\n"));
    QVERIFY(install(second, "f.notathumbnailer", "Exec=f %i\nMimeType=audio/flac;\n"));
    // The folders are given in order of precedence, first before second.
    const ThumbnailerRegistry registry({first, second});
    const Thumbnailer *found = registry.forType(QMimeDatabase().mimeTypeForName(mimeType));
    // A missing thumbnailer compares as an empty Exec line.
    QCOMPARE(found ? found->exec : QString(), exec);
}

void TestDesktopThumbnailers::debiansThumbnailersMakeThumbnails_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("sandboxed");
    // Each tool runs both sandboxed and directly; `how` ends the tag.
    for (const bool sandboxed : {true, false}) {
        const char *how = sandboxed ? "in bwrap" : "run directly";
        QTest::addRow("video by ffmpegthumbnailer, %s", how) << "ffmpegthumbnailer" << "clip.mp4" << sandboxed;
        QTest::addRow("PDF by evince-thumbnailer, %s", how) << "evince-thumbnailer" << "report.pdf" << sandboxed;
    }
}

// Each within the memory and time a thumbnailer is given; the result stored in both sizes, the
// page's thumbnail the same when it is found in the cache.
void TestDesktopThumbnailers::debiansThumbnailersMakeThumbnails()
{
    QFETCH(QString, tool);
    QFETCH(QString, name);
    QFETCH(bool, sandboxed);
    skipWithoutSandbox(sandboxed);
    if (QStandardPaths::findExecutable(tool).isEmpty())
        QSKIP(qPrintable(tool + QStringLiteral(" is not installed (scripts/install-deps --test installs it)")));
    QTemporaryDir dir;
    // Pointing XDG_DATA_HOME at an empty folder keeps the user's own thumbnailers from shadowing
    // the system's.
    const ScopedEnvironment noUserThumbnailers("XDG_DATA_HOME", QFile::encodeName(dir.filePath("home")));
    const QString path = dir.filePath(name);
    if (name.endsWith(QLatin1String(".mp4"))) {
        if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty())
            QSKIP("ffmpeg is not installed to make a video (scripts/install-deps --test installs it)");
        QVERIFY(writeRedVideo(path));
    } else {
        QVERIFY(writeFile(path, redPdf()));
    }
    const QString root = dir.filePath(QStringLiteral("thumbnails"));
    EntryDetailsGatherer::Options options = optionsFor(root, sandboxed);
    // The 2 s from optionsFor is raised because real tools on a loaded machine can take longer.
    options.thumbnailers.time = 60s; // a loaded machine's
    const QByteArray made = EntryDetailsGatherer::gather({path}, options)->first().thumbnail;
    const QImage thumbnail = QImage::fromData(made);
    QVERIFY(!thumbnail.isNull());
    // Larger than 128 on the long side shows that the large size was made. The 320x240 video, for
    // example, fits 256 as 256x192.
    QVERIFY(thumbnail.width() <= 256 && thumbnail.height() <= 256 && qMax(thumbnail.width(), thumbnail.height()) > 128);
    // The centre pixel is checked, and its hex value is printed when the check fails.
    QVERIFY2(isReddish(thumbnail.pixel(thumbnail.width() / 2, thumbnail.height() / 2)),
             qPrintable(QString::number(thumbnail.pixel(thumbnail.width() / 2, thumbnail.height() / 2), 16)));

    // Both cache sizes hold a PNG whose text chunks carry the file's URI, its modification time in
    // seconds and the writing software, with owner-only permissions, as the thumbnail spec's
    // fields require.
    const QByteArray uri = ThumbnailCache::uriOf(path);
    for (const QString &folder : {QStringLiteral("large"), QStringLiteral("normal")}) {
        const QImage cached(cachedFile(root, folder, uri), "png");
        QVERIFY2(!cached.isNull(), qPrintable(folder));
        QCOMPARE(cached.text(QStringLiteral("Thumb::URI")), QString::fromUtf8(uri));
        QCOMPARE(cached.text(QStringLiteral("Thumb::MTime")), QString::number(QFileInfo(path).lastModified().toSecsSinceEpoch()));
        QCOMPARE(cached.text(QStringLiteral("Software")), QStringLiteral("Listweave"));
        QCOMPARE(permissionsOf(cachedFile(root, folder, uri)), 0600);
    }
    // The second gather must give the very same bytes, now read from the cache.
    QCOMPARE(EntryDetailsGatherer::gather({path}, options)->first().thumbnail, made);
}

void TestDesktopThumbnailers::misbehavingThumbnailersFail_data()
{
    QTest::addColumn<QString>("script"); // given the input file and the output path as $0 and $1
    QTest::addColumn<QByteArray>("leftRunning"); // a command line none of which may be left alive
    // 4000x4000 is 16,000,000 pixels, and a single-colour fill keeps its PNG small. printf escapes
    // put those bytes into the script as plain text.
    QImage huge(4000, 4000, QImage::Format_Mono);
    huge.fill(0);
    const QString hugeImage = QStringLiteral("printf '%1' > \"$1\"").arg(printfEscapes(encoded(huge, "png")));
    for (const bool sandboxed : {true, false}) {
        const char *how = sandboxed ? "in bwrap" : "run directly";
        // The backgrounded sleep and the foreground one share one command line. That line is
        // NUL-separated as in /proc, 6 + 5 = 11 bytes. Each test uses its own number, 3613 to
        // 3616, so isRunning cannot find another row's processes.
        QTest::addRow("hangs, and so does what it started, %s", how)
            << "sleep 3613 & sleep 3613" << QByteArray("sleep\0" "3613\0", 11);
        // The shell kills itself with SIGSEGV, which looks like a crash.
        QTest::addRow("crashes, %s", how) << "kill -SEGV $$" << QByteArray();
        QTest::addRow("writes what is no picture, %s", how) << "echo garbage > \"$1\"" << QByteArray();
        QTest::addRow("writes a picture past the decoding budget, %s", how) << hugeImage << QByteArray();
        QTest::addRow("writes without end, %s", how) << "cat /dev/zero > \"$1\"" << QByteArray();
        // The output is a valid picture, but exit status 3 must still count as a failure.
        QTest::addRow("copies the input and fails, %s", how) << "cp \"$0\" \"$1\"; exit 3" << QByteArray();
        QTest::addRow("leaves a link to /dev/zero, %s", how) << "ln -s /dev/zero \"$1\"" << QByteArray();
        QTest::addRow("leaves a pipe, %s", how) << "mkfifo \"$1\"" << QByteArray();
        QTest::addRow("leaves a link to another picture, %s", how) << "ln -s \"${0%/*}/private.png\" \"$1\"" << QByteArray();
        // setsid moves the child into a new session, out of the thumbnailer's process group.
        QTest::addRow("hangs, and what it started leaves its session, %s", how)
            << "setsid sleep 3615 & sleep 3615" << QByteArray("sleep\0" "3615\0", 11);
        // Two 40 MB files beside the output come before a valid copy, so only the folder's total
        // can make this row fail.
        QTest::addRow("fills its folder past the cap, 40 MB a file, %s", how)
            << "for i in 1 2; do head -c 40000000 /dev/zero > \"$1.$i\"; done; cp \"$0\" \"$1\"" << QByteArray();
    }
}

// A thumbnailer that fails is recorded as a failure and not run again until the file changes;
// one that hangs is killed with all it started.
void TestDesktopThumbnailers::misbehavingThumbnailersFail()
{
    QFETCH(QString, script);
    QFETCH(QByteArray, leftRunning);
    // The table has no column for the sandbox, so it is read from the tag's ending.
    const bool sandboxed = QByteArray(QTest::currentDataTag()).endsWith("in bwrap");
    skipWithoutSandbox(sandboxed);
    const ScriptedThumbnailer thumbnailer(script);
    const QString path = thumbnailer.picture();
    // A picture the user may read, which a link may lead to from the sandbox.
    QVERIFY(writeFile(thumbnailer.folder() + QStringLiteral("/private.png"), encoded(halves(), "png")));

    QElapsedTimer timer;
    timer.start();
    QVERIFY(thumbnailer.thumbnailOf(path, sandboxed).isEmpty());
    // With the 2 s limit, 30 s leaves room for killing and cleanup but not for a thumbnailer left
    // to run.
    QVERIFY2(timer.elapsed() < 30'000, "not stopped when its time was up");
    if (!leftRunning.isEmpty())
        QTRY_VERIFY2(!isRunning(leftRunning), "what it started is still running");
    const QByteArray uri = ThumbnailCache::uriOf(path);
    const QString root = thumbnailer.cacheRoot();
    // The failure is recorded under fail/, and no large thumbnail exists.
    QVERIFY(QFileInfo::exists(cachedFile(root, QStringLiteral("fail/") + failureFolder, uri)));
    QVERIFY(!QFileInfo::exists(cachedFile(root, QStringLiteral("large"), uri)));

    // A thumbnailer that works now is not run until the file changes.
    thumbnailer.install(QStringLiteral("cp \"$0\" \"$1\""));
    // The failure record still matches the unchanged file, so the now-working thumbnailer is not
    // run.
    QVERIFY(thumbnailer.thumbnailOf(path, sandboxed).isEmpty());
    // Moving the modification time 100 s forward makes the recorded failure no longer match.
    setModified(path, QFileInfo(path).lastModified().toSecsSinceEpoch() + 100);
    const QImage made = QImage::fromData(thumbnailer.thumbnailOf(path, sandboxed));
    // The halves picture scaled to a width of 256 gives 256x170, and a red pixel shows that the
    // copy came from this file.
    QCOMPARE(made.size(), QSize(256, 170));
    QVERIFY(isReddish(made.pixel(10, 85)));
}

void TestDesktopThumbnailers::thumbnailersGetTheirFileAndLeaveNothing_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QByteArray>("name"); // the file's, in bytes
    QTest::addColumn<QByteArray>("leftRunning");
    for (const bool sandboxed : {true, false}) {
        const char *how = sandboxed ? "in bwrap" : "run directly";
        // The byte 0xFF is never valid in UTF-8.
        QTest::addRow("a name that is not UTF-8, beside one that its bytes would be read as, %s", how)
            << "cp \"$0\" \"$1\"" << QByteArray("look\xff.odt") << QByteArray();
        // The script copies only when the variable the test sets is absent and PATH is present.
        QTest::addRow("the environment file managers give, no more, %s", how)
            << "[ -z \"$LISTWEAVE_TEST_PRIVATE\" ] && [ -n \"$PATH\" ] && cp \"$0\" \"$1\"" << QByteArray("a.odt")
            << QByteArray();
        // The backgrounded sleep would outlive sh unless it is ended along with it.
        QTest::addRow("a child that outlives it, %s", how)
            << "sleep 3614 & cp \"$0\" \"$1\"" << QByteArray("a.odt") << QByteArray("sleep\0" "3614\0", 11);
    }
}

// The thumbnailer is given the very file, and nothing of Listweave's environment; once it exits,
// nothing it started is left.
void TestDesktopThumbnailers::thumbnailersGetTheirFileAndLeaveNothing()
{
    QFETCH(QString, script);
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, leftRunning);
    const bool sandboxed = QByteArray(QTest::currentDataTag()).endsWith("in bwrap");
    skipWithoutSandbox(sandboxed);
    const ScriptedThumbnailer thumbnailer(script);
    const ScopedEnvironment privateVariable("LISTWEAVE_TEST_PRIVATE", "1");
    // The name is built from raw bytes, and ::rename works on bytes, so the picture is moved under
    // the exact name holding 0xFF.
    const QString path = decodeFileName(QFile::encodeName(thumbnailer.folder()) + '/' + name);
    QVERIFY(::rename(QFile::encodeName(thumbnailer.picture()).constData(), encodeFileName(path).constData()) == 0);
    // Removed by its bytes: the folder's own removal would read its name as text.
    const auto removed = qScopeGuard([&path] { ::unlink(encodeFileName(path).constData()); });
    // The same name with each byte that is not UTF-8 read as U+FFFD, holding another picture.
    const QString misread = QString::fromUtf8(QFile::encodeName(thumbnailer.folder()) + '/' + name);
    QImage blue(300, 200, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    // Where both names agree, there is no second file to write.
    QVERIFY(misread == path || writeFile(misread, encoded(blue, "png")));

    const QImage made = QImage::fromData(thumbnailer.thumbnailOf(path, sandboxed));
    QCOMPARE(made.size(), QSize(256, 170));
    // Red at (10, 85) shows that the file with the raw name was copied, not the blue one.
    QVERIFY(isReddish(made.pixel(10, 85)));
    if (!leftRunning.isEmpty())
        QVERIFY2(!isRunning(leftRunning), "what it started is still running");
}

void TestDesktopThumbnailers::runsDirectlyWhereTheSandboxCannotStart_data()
{
    QTest::addColumn<bool>("installed"); // the installed bwrap, or one that fails as it does in a chroot
    QTest::newRow("a bwrap that cannot make its namespaces") << false;
    QTest::newRow("the installed bwrap") << true;
}

// Where the sandbox does not start, thumbnailers still make thumbnails, run directly within all
// other limits, and the run says once that the sandbox was not there.
void TestDesktopThumbnailers::runsDirectlyWhereTheSandboxCannotStart()
{
    QFETCH(bool, installed);
    // The installed row only means something where the installed bwrap fails; where it starts, the
    // sandboxed rows already cover it.
    if (installed && sandboxMissing().isEmpty())
        QSKIP("the sandbox starts here: its rows run in full");
    // A notice left by earlier work is taken first, so the check below sees only this run's
    // notice.
    DesktopThumbnailers::takeSandboxNotice();
    const ScriptedThumbnailer thumbnailer(QStringLiteral("cp \"$0\" \"$1\""));
    EntryDetailsGatherer::Options options = optionsFor(thumbnailer.cacheRoot(), true);
    if (!installed) {
        options.thumbnailers.sandbox = thumbnailer.folder() + QStringLiteral("/bwrap");
        QVERIFY(writeFile(options.thumbnailers.sandbox, "#!/bin/sh\necho 'bwrap: No permissions to create new namespace' >&2\nexit 1\n"));
        QVERIFY(QFile::setPermissions(options.thumbnailers.sandbox, QFile::ReadOwner | QFile::ExeOwner));
    }
    const QImage made = QImage::fromData(thumbnailer.thumbnailOf(thumbnailer.picture(), options));
    QCOMPARE(made.size(), QSize(256, 170));
    QVERIFY(isReddish(made.pixel(10, 85)));
    QVERIFY(DesktopThumbnailers::takeSandboxNotice() || installed); // the installed one was asked before
    // Once taken, the notice stays false until the sandbox fails again.
    QVERIFY(!DesktopThumbnailers::takeSandboxNotice());
}

void TestDesktopThumbnailers::endingTheCommandLineEndsItsThumbnailers_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("Ctrl+C") << SIGINT;
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("its terminal closed") << SIGHUP;
}

// Whatever ends the command line while a thumbnailer runs, the thumbnailer and all it started end
// with it, its folders go, and the page it was to replace is left whole.
void TestDesktopThumbnailers::endingTheCommandLineEndsItsThumbnailers()
{
    QFETCH(int, signal);
    // The setsid child leaves the session, so ending only the process group would leave it
    // running.
    const ScriptedThumbnailer thumbnailer(QStringLiteral("setsid sleep 3616 & sleep 3616"));
    const QByteArray leftRunning("sleep\0" "3616\0", 11);
    QTemporaryDir temporary;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A fresh TMPDIR lets the thumbnailer's temporary folders be counted afterwards, and
    // XDG_CACHE_HOME keeps the thumbnail cache inside the test's folder.
    environment.insert(QStringLiteral("TMPDIR"), temporary.path());
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), thumbnailer.folder());
    const QString page = thumbnailer.folder() + QStringLiteral("/page.html");
    const auto listweave = [&](QProcess &process, const char *format) {
        process.setProcessEnvironment(environment);
        // LISTWEAVE_EXECUTABLE is a macro holding the path of the program under test; each run
        // writes page in the given format from the one picture.
        process.start(QStringLiteral(LISTWEAVE_EXECUTABLE),
                      {QStringLiteral("-o"), page, QStringLiteral("--format"), QLatin1String(format), thumbnailer.picture()});
    };
    QProcess first;
    listweave(first, "classic");
    // The first run finishes and writes the page that the interrupted run must leave whole.
    QVERIFY(first.waitForFinished(30'000) && first.exitCode() == 0);
    QFile written(page);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray old = written.readAll();

    QProcess second;
    listweave(second, "modern");
    // The signal is sent only once the thumbnailer's sleep is running, so it lands while a
    // thumbnailer runs.
    QTRY_VERIFY_WITH_TIMEOUT(isRunning(leftRunning), 30'000);
    ::kill(pid_t(second.processId()), signal);
    QVERIFY(second.waitForFinished(30'000));
    // QProcess reports CrashExit when a signal ended the process, so the program did not return
    // normally.
    QCOMPARE(second.exitStatus(), QProcess::CrashExit);
    QTRY_VERIFY2(!isRunning(leftRunning), "what it started is still running");
    // Every listweave-thumbnailer-* entry in TMPDIR, hidden ones included, must be removed.
    QTRY_COMPARE(QDir(temporary.path()).entryList({QStringLiteral("listweave-thumbnailer-*")}, QDir::AllEntries | QDir::Hidden),
                 QStringList());
    QVERIFY(written.seek(0));
    // Read again from the start, the page must hold exactly the bytes of the first run.
    QCOMPARE(written.readAll(), old);
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, so no GUI is needed.
QTEST_GUILESS_MAIN(TestDesktopThumbnailers)
#include "tst_desktopthumbnailers.moc"
