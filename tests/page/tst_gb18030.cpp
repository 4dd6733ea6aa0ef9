/*
 * Checks the GB18030 codec in both directions. A table of known texts and byte sequences must
 * encode and decode to each other without the invalid flag. Every sampled code point must encode
 * as Qt does, when this Qt has a GB18030 of its own, and must decode back unchanged. Malformed
 * byte sequences must set the invalid flag and leave a replacement character in the text.
 */
#include "page/gb18030.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>

// The project's GB18030, which pages use where Qt has none, against Qt's (ICU's) where it has one.
class TestGb18030 : public QObject
{
    Q_OBJECT

private slots:
    void knownCodes_data();
    void knownCodes();
    void everyCodePointAsQtWritesIt();
    void refusesWhatIsNoGb18030_data();
    void refusesWhatIsNoGb18030();
};

void TestGb18030::knownCodes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ASCII stays") << "index.htm" << QByteArray("index.htm");
    QTest::newRow("two-byte code") << "一览众山小" << QByteArray("\xD2\xBB\xC0\xC0\xD6\xDA\xC9\xBD\xD0\xA1");
    QTest::newRow("trail byte past 0x7F") << "丂" << QByteArray("\x81\x40");
    QTest::newRow("euro sign has two bytes, not 0x80") << "€" << QByteArray("\xA2\xE3");
    QTest::newRow("four-byte code of the BMP") << "\u0080" << QByteArray("\x81\x30\x81\x30");
    QTest::newRow("last code point of the BMP") << "\uFFFF" << QByteArray("\x84\x31\xA4\x39");
    QTest::newRow("emoji, from the supplementary planes") << "😀" << QByteArray("\x94\x39\xFC\x36");
}

void TestGb18030::knownCodes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(Gb18030::encode(text), bytes);
    // Starts false, so only decode can turn it true.
    bool invalid = false;
    QCOMPARE(Gb18030::decode(bytes, &invalid), text);
    QVERIFY(!invalid);
}

// Every code point the tables cover, both ways, wherever Qt converts GB18030 itself.
void TestGb18030::everyCodePointAsQtWritesIt()
{
    QStringEncoder qtEncoder("GB18030");
    if (!qtEncoder.isValid())
        QSKIP("this Qt has no GB18030 of its own to compare with");
    QStringList differing;
    // Every BMP code point from U+0080 is tried, then the supplementary planes in steps of 97 to
    // keep the run short. The loop stops after ten differences so the failure message stays short.
    for (char32_t c = 0x80; c <= 0x10FFFF && differing.size() < 10; c += c < 0x10000 ? 1 : 97) {
        // Lone surrogates are skipped, since they are not characters of their own to encode.
        if (QChar::isSurrogate(c))
            continue;
        const QString text = QString::fromUcs4(&c, 1);
        const QByteArray bytes = Gb18030::encode(text);
        bool invalid = false;
        // A code point counts as differing if its bytes disagree with Qt's, or if they do not
        // decode back to the same text with the flag clear.
        if (bytes != QByteArray(qtEncoder.encode(text)) || Gb18030::decode(bytes, &invalid) != text || invalid)
            differing << QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0'));
    }
    QVERIFY2(differing.isEmpty(), qPrintable(differing.join(QLatin1Char(' '))));
}

void TestGb18030::refusesWhatIsNoGb18030_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("lead byte before a blank") << QByteArray("tw\x81\x20");
    QTest::newRow("0x80 alone") << QByteArray("\x80");
    QTest::newRow("0xFF alone") << QByteArray("\xFF");
    QTest::newRow("lead byte at the end") << QByteArray("a\xD2");
    QTest::newRow("four-byte code cut short") << QByteArray("\x81\x30\x81");
    QTest::newRow("four-byte code past U+10FFFF") << QByteArray("\xE3\x32\x9A\x36");
}

void TestGb18030::refusesWhatIsNoGb18030()
{
    QFETCH(QByteArray, bytes);
    bool invalid = false;
    // Each of these inputs must be refused, whether the bytes are cut short, stray, or out of
    // range.
    const QString text = Gb18030::decode(bytes, &invalid);
    QVERIFY(invalid);
    // Bad bytes are not dropped silently: the decoded text must mark where they were with U+FFFD.
    QVERIFY(text.contains(QChar::ReplacementCharacter));
}

QTEST_GUILESS_MAIN(TestGb18030)
#include "tst_gb18030.moc"
