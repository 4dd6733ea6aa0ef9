/*
 * Tests the page code's path and name helpers with Qt Test. fpath must end a folder in exactly one
 * separator, and onlyname must give a short caption. decodeFileName and encodeFileName must turn
 * raw file-name bytes into a QString and back without loss. hrefText and elementText must link and
 * show every character, relativeLinkPath must never yield a scheme, and linkedEntry must resolve a
 * link against the page's folder. Data-driven slots pair a _data function, which adds columns and
 * rows, with a slot that fetches them. The large sweeps loop and stop at the first mismatch with
 * QFAIL. Rows are written with "/" and converted, so the same rows serve every platform.
 */
#include "system/filenamebytes.h"
#include "page/htmlescape.h"
#include "system/localpaths.h"
#include "page/pathtext.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTest>
#include <QUrl>

// Cases are written with "/" and turned into the platform's separators.
static QString native(const char *path)
{
    // On Windows "/home/docs" becomes "\home\docs"; elsewhere the text comes back unchanged.
    return QDir::toNativeSeparators(QString::fromUtf8(path));
}

// Qt Test runs the private slots in declaration order, and a slot named X_data supplies the rows
// for slot X.
class TestPathText : public QObject
{
    Q_OBJECT

private slots:
    void fpathEndsInOneSeparator_data();
    void fpathEndsInOneSeparator();
    void onlynameShortCaption_data();
    void onlynameShortCaption();
    void onlynameLongCaptionIsEntry();
    void decodeFileNameKeepsEveryByte_data();
    void decodeFileNameKeepsEveryByte();
    void everyCodePointSurvivesAsItself();
    void everyByteStringRoundTrips();
    void relativeLinksNeverReadAsAScheme();
    void linksAreMadeAbsoluteAndClean_data();
    void linksAreMadeAbsoluteAndClean();
};

void TestPathText::fpathEndsInOneSeparator_data()
{
    QTest::addColumn<QString>("directory");
    QTest::addColumn<QString>("expected");
    // A path that already ends in a separator must not gain a second one, as the root and
    // other-volume rows show.
    QTest::newRow("root") << native("/") << native("/");
    QTest::newRow("subdirectory") << native("/home/docs") << native("/home/docs/");
    QTest::newRow("other volume root") << native("/media/usb/") << native("/media/usb/");
    QTest::newRow("keeps letter case") << native("/Home/Docs") << native("/Home/Docs/");
#ifdef Q_OS_WIN
    // Drive roots as the file list reports them: each ends in its one backslash already.
    QTest::newRow("root of drive C") << "C:\\" << "C:\\";
    QTest::newRow("root in lower case keeps its case") << "c:\\" << "c:\\";
    QTest::newRow("root of another drive gets no second backslash") << "D:\\" << "D:\\";
    QTest::newRow("folder on a drive") << "C:\\Docs" << "C:\\Docs\\";
#endif
}

void TestPathText::fpathEndsInOneSeparator()
{
    QFETCH(QString, directory);
    QFETCH(QString, expected);
    // The comparison is exact, so letter case and the number of trailing separators must both
    // match.
    QCOMPARE(fpath(directory), expected);
}

void TestPathText::onlynameShortCaption_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("caption");
    QTest::newRow("one extension") << native("/readme.txt") << "readme";
    // The caption is cut at the first dot, not the last, so "summer.2000.jpg" gives "summer".
    QTest::newRow("several extensions") << native("/Photos/summer.2000.jpg") << "summer";
    QTest::newRow("tar.gz") << native("/a/archive.tar.gz") << "archive";
    QTest::newRow("no extension") << native("/a/noext") << "noext";
    QTest::newRow("b.c.d") << native("/a/b.c.d") << "b";
    // Only the last segment is looked at, so a dot in a folder name cuts nothing.
    QTest::newRow("dotted directory") << native("/my.docs/readme") << "readme";
    // "report..txt" keeps one dot, while "report...txt" below keeps none, so the caption is not
    // simply the text before the first dot.
    QTest::newRow("double dot keeps one") << native("/a/report..txt") << "report.";
#ifdef Q_OS_WIN
    QTest::newRow("file at a drive root") << "C:\\readme.txt" << "readme";
    QTest::newRow("entry of the worked example") << "D:\\Photos\\summer.2000.jpg" << "summer";
    QTest::newRow("dotted folder on a drive") << "C:\\my.docs\\readme" << "readme";
#endif
    QTest::newRow("triple dot keeps none") << native("/a/report...txt") << "report";
    QTest::newRow("x.y..z") << native("/a/x.y..z") << "x";
    // A leading dot does not start an extension, so the whole name is the caption.
    QTest::newRow("leading dot gives bare name") << native("/a/.profile") << ".profile";
    // With no separator, the whole string is the name.
    QTest::newRow("no separator") << "plain.txt" << "plain";
    QTest::newRow("no separator, leading dot") << ".hidden" << ".hidden";
    QTest::newRow("chinese") << native("/文件/报告.docx") << "报告";
}

void TestPathText::onlynameShortCaption()
{
    QFETCH(QString, entry);
    QFETCH(QString, caption);
    // The second argument true asks for the short caption.
    QCOMPARE(onlyname(entry, true), caption);
}

void TestPathText::onlynameLongCaptionIsEntry()
{
    const QString entry = native("/Photos/summer.2000.jpg");
    // With false, the entry comes back whole, folders and extensions included.
    QCOMPARE(onlyname(entry, false), entry);
}

void TestPathText::decodeFileNameKeepsEveryByte_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("name");
    // Maps a byte to U+DC00 plus the byte, e.g. 0xFF to U+DCFF; this is the form in which an
    // expected name holds a byte that is not decoded.
    const auto raw = [](ushort byte) { return QString(QChar(char16_t(0xDC00 + byte))); };
    QTest::newRow("ascii") << QByteArray("a b.txt") << "a b.txt";
    QTest::newRow("chinese") << QByteArray("总结.txt") << "总结.txt";
    QTest::newRow("four-byte sequence") << QByteArray("\xF0\x9F\x98\x80") << QString::fromUtf8("\xF0\x9F\x98\x80");
    // 0xFF cannot occur in UTF-8, so it alone is kept as U+DCFF while the ASCII around it decodes
    // normally.
    QTest::newRow("stray byte") << QByteArray("bad\xFF.txt") << "bad" + raw(0xFF) + ".txt";
    QTest::newRow("latin-1 name") << QByteArray("caf\xE9") << "caf" + raw(0xE9);
    // Each byte of this overlong form is kept on its own rather than decoded to a character.
    QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << raw(0xC0) + raw(0xAF);
    // A three-byte lead with only one continuation byte keeps both bytes.
    QTest::newRow("cut-off sequence") << QByteArray("\xE6\x80") << raw(0xE6) + raw(0x80);
    // The bytes encode a surrogate, which UTF-8 excludes, so all three are kept as bytes.
    QTest::newRow("encoded surrogate") << QByteArray("\xED\xA0\x80") << raw(0xED) + raw(0xA0) + raw(0x80);
    // The byte-order mark bytes decode to U+FEFF wherever they stand, and are not dropped at the
    // start.
    QTest::newRow("byte-order mark inside") << QByteArray("bom\xEF\xBB\xBF.txt") << QString::fromUtf16(u"bom\uFEFF.txt");
    QTest::newRow("byte-order mark first") << QByteArray("\xEF\xBB\xBF") << QString(QChar(0xFEFF));
    // 1500 copies of a three-byte character plus 0xFF make 4501 bytes, so a stray byte is checked
    // at the end of a long name.
    QTest::newRow("longer than a name decoded in place") << QByteArray("总").repeated(1500) + "\xFF"
                                                         << QStringLiteral("总").repeated(1500) + raw(0xFF);
}

void TestPathText::decodeFileNameKeepsEveryByte()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, name);
    QCOMPARE(decodeFileName(bytes), name);
}

// Every character of Unicode in a name: decoded as itself, encoded back to its bytes, linked as its
// percent-encoded UTF-8, captioned as itself. Low surrogates DC80..DCFF inside a pair once read as
// kept bytes, so the sweep covers all planes.
void TestPathText::everyCodePointSurvivesAsItself()
{
    // Starts at 0x80, above ASCII, and covers every plane up to the last code point.
    for (char32_t codePoint = 0x80; codePoint <= 0x10FFFF; ++codePoint) {
        // Surrogate code points have no UTF-8 form and are skipped.
        if (codePoint >= 0xD800 && codePoint <= 0xDFFF)
            continue;
        const QString character = QString::fromUcs4(&codePoint, 1);
        // The leading 'x' keeps the character from standing first in the name; U+FEFF is built
        // from QChar directly rather than through fromUcs4.
        const QString expected = QLatin1Char('x') + (codePoint == 0xFEFF ? QString(QChar(0xFEFF)) : character);
        // For U+00E9 the bytes are 'x' followed by C3 A9.
        const QByteArray bytes = "x" + expected.mid(1).toUtf8();
        const QString name = decodeFileName(bytes);
        if (name != expected)
            QFAIL(qPrintable(QStringLiteral("U+%1 decodes wrongly").arg(uint(codePoint), 0, 16)));
        if (encodeFileName(name) != bytes)
            QFAIL(qPrintable(QStringLiteral("U+%1 encodes wrongly").arg(uint(codePoint), 0, 16)));
        // The link must be the percent-encoded UTF-8 with upper-case hex, e.g. "x%C3%A9", with the
        // 'x' left literal.
        if (hrefText(name) != "x" + bytes.mid(1).toPercentEncoding().toUpper())
            QFAIL(qPrintable(QStringLiteral("U+%1 links wrongly").arg(uint(codePoint), 0, 16)));
        // For every non-ASCII character, elementText must return the name unchanged.
        if (elementText(name) != name)
            QFAIL(qPrintable(QStringLiteral("U+%1 shows wrongly").arg(uint(codePoint), 0, 16)));
    }
}

// Names that are not UTF-8 come back byte for byte: all one- and two-byte names, and random longer
// ones, where UTF-8 sequences and stray bytes meet.
void TestPathText::everyByteStringRoundTrips()
{
    // Passes only if encoding the decoded name gives back the exact original bytes.
    const auto check = [](const QByteArray &bytes) { return encodeFileName(decodeFileName(bytes)) == bytes; };
    // Covers all 65536 two-byte names; left(1) covers every one-byte name, since each byte appears
    // as a high byte.
    for (int pair = 0; pair < 0x10000; ++pair) {
        // The high byte comes first, so pair 0xE680 gives the bytes E6 80.
        const QByteArray bytes{char(pair >> 8), char(pair & 0xFF)};
        if (!check(bytes) || !check(bytes.left(1)))
            QFAIL(qPrintable("round trip fails for " + bytes.toHex()));
    }
    // A fixed seed yields the same 200000 strings on every run, so a failure repeats.
    QRandomGenerator random(20261212);
    for (int i = 0; i < 200000; ++i) {
        // Each name is 1 to 8 bytes long.
        QByteArray bytes(1 + random.bounded(8), Qt::Uninitialized);
        for (char &byte : bytes)
            byte = char(random.bounded(2) ? 0x80 + random.bounded(0x80) : random.bounded(0x100));
        if (!check(bytes))
            QFAIL(qPrintable("round trip fails for " + bytes.toHex()));
    }
}

// A relative link is a path whatever byte its first segment holds beside a colon: no address
// with a scheme ("javascript:", "http:") comes out of a file's name.
void TestPathText::relativeLinksNeverReadAsAScheme()
{
    // Every byte value from 1 to 255 is tried; zero is not.
    for (int byte = 1; byte < 0x100; ++byte) {
        // The byte is placed before a colon in the first segment, alone before a colon, or after a
        // colon ahead of "/b".
        for (const QByteArray &pattern : {QByteArray("a?:x"), QByteArray("?:"), QByteArray("a:?/b")}) {
            QByteArray bytes = pattern;
            bytes.replace('?', char(byte));
            const QString relative = decodeFileName(bytes);
            // hrefText writes & as &amp; for HTML; undoing it lets QUrl parse the link the way a
            // browser reads the attribute.
            const QByteArray href = hrefText(relativeLinkPath(relative)).replace("&amp;", "&");
            const QUrl url = QUrl(QString::fromLatin1(href));
            // Any non-empty scheme fails, whatever it is.
            if (!url.scheme().isEmpty())
                QFAIL(qPrintable("reads as a scheme: " + href));
            // relativeLinkPath may put "./" in front; that prefix is stripped before comparing,
            // unless the bytes themselves began with it.
            const QByteArray path = href.startsWith("./") && !bytes.startsWith("./") ? href.mid(2) : href;
            // Decoding the percent escapes must give the original bytes, so the link names the
            // same file.
            if (QByteArray::fromPercentEncoding(path) != bytes)
                QFAIL(qPrintable("links elsewhere: " + href));
        }
    }
    // A colon after the first "/" cannot start a scheme, and "plain.txt" has no colon, so both
    // paths come back unchanged.
    QCOMPARE(relativeLinkPath(QStringLiteral("docs/a:b.txt")), QStringLiteral("docs/a:b.txt"));
    QCOMPARE(relativeLinkPath(QStringLiteral("plain.txt")), QStringLiteral("plain.txt"));
}

void TestPathText::linksAreMadeAbsoluteAndClean_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("folder"); // the page's
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("relative");
    const QString folder = QStringLiteral("/home/用户/pages");
    QTest::newRow("beside the page") << "a b.txt" << folder << "/home/用户/pages/a b.txt" << true;
    QTest::newRow("one folder up") << "../文件夹/a.txt" << folder << "/home/用户/文件夹/a.txt" << true;
    QTest::newRow("up to the root's child") << "../../x/a" << folder << "/home/x/a" << true;
    // Three climbs from /home/用户/pages reach "/", so "../../../a" gives "/a".
    QTest::newRow("up to the root") << "../../../a" << folder << "/a" << true;
    // Qt's cleaning keeps a climb past the root, and a page read before keeps the entry it gave.
    QTest::newRow("past the root, as before") << "../../../../a" << folder << "/../a" << true;
    QTest::newRow("up and down again") << "../x/../y/a" << folder << "/home/用户/y/a" << true;
    QTest::newRow("up, then a doubled separator") << "..//a" << folder << "/home/用户/a" << true;
    // A trailing separator is dropped from the entry.
    QTest::newRow("up, then a separator at the end") << "../x/" << folder << "/home/用户/x" << true;
    QTest::newRow("up only") << "../.." << folder << "/home" << true;
    QTest::newRow("up, ending in a separator") << "../" << folder << "/home/用户" << true;
    // Segments such as "...a" and "..b" are names, not climbs.
    QTest::newRow("a name of dots is a name") << "../...a/..b" << folder << "/home/用户/...a/..b" << true;
    QTest::newRow("a dot after climbing") << ".././a" << folder << "/home/用户/a" << true;
#ifdef Q_OS_WIN
    // A rooted link lies on the page folder's drive, so it depends on the page's place; this folder
    // names no drive, so the current one.
    const QString rootedEntry = QDir::currentPath().first(2) + QStringLiteral("/x/y/z");
    // On Windows a link starting with "/" takes its drive from the page's folder, so it counts as
    // relative; elsewhere it is absolute.
    const bool rootedIsRelative = true;
#else
    const QString rootedEntry = QStringLiteral("/x/y/z");
    const bool rootedIsRelative = false;
#endif
    // "." segments and doubled and trailing separators are removed: "/x/./y//z/" becomes "/x/y/z".
    QTest::newRow("absolute, unclean") << "/x/./y//z/" << folder << rootedEntry << rootedIsRelative;
}

// Every way a link climbs out of the page's folder gives the one entry the general cleaning gives.
void TestPathText::linksAreMadeAbsoluteAndClean()
{
    QFETCH(QString, link);
    QFETCH(QString, folder);
    QFETCH(QString, entry);
    QFETCH(bool, relative);
    // linkedEntry takes the link's bytes, so the link text is encoded first.
    const std::optional<LinkedEntry> linked = linkedEntry(encodeFileName(link), folder);
    // Every row expects a result; an empty optional fails here before it can be dereferenced.
    QVERIFY(linked);
    // Backslashes on Windows are turned back into "/" to match the rows.
    QCOMPARE(QDir::fromNativeSeparators(linked->path), entry);
    QCOMPARE(linked->relative, relative);
}

// Builds a main without a GUI application; the moc include is needed because the Q_OBJECT class is
// defined in this .cpp.
QTEST_GUILESS_MAIN(TestPathText)
#include "tst_pathtext.moc"
