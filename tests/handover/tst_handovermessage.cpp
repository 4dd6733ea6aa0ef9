// The message of a launch that joins an open window: paths go through whole and in order, and
// whatever else reaches the socket is refused.
#include "handover/handovermessage.h"

#include <QTest>
#include <QtEndian>

namespace {

// Builds the eight-byte header the tests forge: the first four bytes of magic, then bodySize as a
// little-endian 32-bit count. For example, header(24) gives "LWJ1" followed by the bytes 18 00 00
// 00.
QByteArray header(quint32 bodySize, const char *magic = "LWJ1")
{
    char size[4];
    qToLittleEndian<quint32>(bodySize, size);
    return QByteArray(magic, 4) + QByteArray(size, 4);
}

// Writes each UTF-16 code unit as two little-endian bytes, with no terminator and no byte-order
// mark, so a lone surrogate such as 0xD800 passes through unchanged.
QByteArray utf16(const QString &text)
{
    QByteArray bytes;
    for (const QChar unit : text) {
        char pair[2];
        qToLittleEndian<quint16>(unit.unicode(), pair);
        bytes.append(pair, 2);
    }
    return bytes;
}

// A frame whose header size matches the body's byte count exactly, so each case that uses it
// breaks only its body.
QByteArray message(const QByteArray &body)
{
    return header(quint32(body.size())) + body;
}

#ifdef Q_OS_WIN
const QString first = QStringLiteral("C:\\data\\一 two.txt");
const QString second = QStringLiteral("\\\\server\\share\\b");
#else
const QString first = QStringLiteral("/data/一 two.txt");
// The newline would split this path in any line-based format, so a whole round trip proves the
// format is not read by lines.
const QString second = QStringLiteral("/b\nc");
#endif

} // namespace

class TestHandOverMessage : public QObject
{
    Q_OBJECT

private slots:
    void pathsGoThroughInOrder();
    void pathsThatCannotGo_data();
    void pathsThatCannotGo();
    void hostileMessagesAreRefused_data();
    void hostileMessagesAreRefused();
    void readerTakesAMessageInPieces();
};

void TestHandOverMessage::pathsGoThroughInOrder()
{
    // The repeated path and the trailing unpaired high surrogate must both survive, in the order
    // given.
    const QStringList paths{second, first, second + QChar(0xD800)};
    QCOMPARE(HandOverMessage::decode(HandOverMessage::encode(paths)), paths);
}

void TestHandOverMessage::pathsThatCannotGo_data()
{
    QTest::addColumn<QStringList>("paths");
    QTest::newRow("none") << QStringList{};
    QTest::newRow("empty") << QStringList{first, QString()};
    QTest::newRow("relative") << QStringList{QStringLiteral("a.txt")};
    QTest::newRow("zero unit") << QStringList{first + QChar(0) + QStringLiteral("x")};
    // Each copy of first costs first.size() + 1 code units (the path plus its zero), at two bytes
    // each; on Unix that is 16 units, or 32 bytes. This count is one copy more than maximumSize
    // holds.
    QTest::newRow("too many") << QStringList(HandOverMessage::maximumSize / 2 / (first.size() + 1) + 1, first);
}

void TestHandOverMessage::pathsThatCannotGo()
{
    QFETCH(QStringList, paths);
    // An empty result is how encode refuses.
    QVERIFY(HandOverMessage::encode(paths).isEmpty());
}

void TestHandOverMessage::hostileMessagesAreRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // A correct one-path body ending in its zero unit; each row below breaks one thing about it.
    const QByteArray path = utf16(first + QChar(0));
    QTest::newRow("nothing") << QByteArray();
    QTest::newRow("header only") << header(0);
    QTest::newRow("other magic") << header(quint32(path.size()), "LWJ2") + path;
    QTest::newRow("size too small") << header(quint32(path.size() - 2)) + path;
    QTest::newRow("size too large") << header(quint32(path.size() + 2)) + path;
    QTest::newRow("size beyond the bound") << header(quint32(HandOverMessage::maximumSize)) + path;
    // The extra byte gives an odd length, which cannot be whole UTF-16 units.
    QTest::newRow("odd size") << message(path + 'x');
    QTest::newRow("path not ended") << message(path + utf16(second));
    QTest::newRow("empty path") << message(path + utf16(QString(QChar(0))));
    QTest::newRow("relative path") << message(utf16(QStringLiteral("a.txt") + QChar(0)));
    QTest::newRow("text") << QByteArray("/etc/passwd\n");
}

void TestHandOverMessage::hostileMessagesAreRefused()
{
    QFETCH(QByteArray, bytes);
    // The whole-message decoder and the incremental reader must agree. For short input the reader
    // may say Incomplete or Refused, but it must never say Complete.
    QCOMPARE(HandOverMessage::decode(bytes), std::nullopt);
    HandOverReader reader;
    QVERIFY(reader.add(bytes) != HandOverReader::Status::Complete);
}

void TestHandOverMessage::readerTakesAMessageInPieces()
{
    const QByteArray bytes = HandOverMessage::encode({first, second});
    HandOverReader reader;
    // Feeding one byte at a time checks that no prefix of a valid message is taken as complete or
    // refused.
    for (qsizetype i = 0; i + 1 < bytes.size(); ++i)
        QCOMPARE(reader.add(bytes.sliced(i, 1)), HandOverReader::Status::Incomplete);
    QCOMPARE(reader.add(bytes.sliced(bytes.size() - 1)), HandOverReader::Status::Complete);
    QCOMPARE(reader.paths(), QStringList({first, second}));
    // Nothing may follow; a header that promises more than the bound is refused before it arrives.
    QCOMPARE(reader.add("x"), HandOverReader::Status::Refused);
    HandOverReader greedy;
    // The header alone, claiming maximumSize, is enough to refuse; the reader does not wait for a
    // body.
    QCOMPARE(greedy.add(header(quint32(HandOverMessage::maximumSize))), HandOverReader::Status::Refused);
}

QTEST_GUILESS_MAIN(TestHandOverMessage)
#include "tst_handovermessage.moc"
