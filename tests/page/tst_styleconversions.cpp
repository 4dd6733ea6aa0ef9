/*
 * Tests the conversions between stored style values and HTML attributes. bgr2rgb turns a colour
 * word whose low byte is red into six hex digits in red-green-blue order. csize maps a point size
 * to an HTML font size from 1 to 7, with a fallback of 3 outside its range. pointSizeForHtmlSize
 * finds a point size for a digit, and the final slot checks that csize always maps that size back
 * to the same digit.
 */
#include "page/styleconversions.h"

#include <QTest>

class TestStyleConversions : public QObject
{
    Q_OBJECT

private slots:
    void bgr2rgbReordersBytes_data();
    void bgr2rgbReordersBytes();
    void csizeMapsPoints_data();
    void csizeMapsPoints();
    void pointSizeWritesTheDigit_data();
    void pointSizeWritesTheDigit();
    void pointSizeForEveryDigit();
};

void TestStyleConversions::bgr2rgbReordersBytes_data()
{
    QTest::addColumn<quint32>("bgr");
    QTest::addColumn<QString>("rgb");
    QTest::newRow("zero") << 0x000000u << "000000";
    QTest::newRow("one digit") << 0x00000Fu << "0F0000";
    QTest::newRow("red only") << 0x0000FFu << "FF0000";
    // Bytes are read from the low end: 0x000ABC gives BC, then 0A, then 00, so "BC0A00", always
    // six upper-case digits.
    QTest::newRow("three digits") << 0x000ABCu << "BC0A00";
    QTest::newRow("0x0001FF") << 0x0001FFu << "FF0100";
    QTest::newRow("blue low bit") << 0x010000u << "000001";
    QTest::newRow("five digits") << 0x0ABCDEu << "DEBC0A";
    QTest::newRow("white") << 0xFFFFFFu << "FFFFFF";
    // 0x80C0FF splits into FF, C0 and 80, written in that order.
    QTest::newRow("default page background") << 0x0080C0FFu << "FFC080";
    QTest::newRow("default title colour") << 0x00FF0000u << "0000FF";
    QTest::newRow("default table background") << 0x0000FFFFu << "FFFF00";
    QTest::newRow("default border") << 0x0000FF00u << "00FF00";
    QTest::newRow("default cell text") << 0x00C00000u << "0000C0";
}

void TestStyleConversions::bgr2rgbReordersBytes()
{
    QFETCH(quint32, bgr);
    QFETCH(QString, rgb);
    QCOMPARE(bgr2rgb(bgr), rgb);
}

void TestStyleConversions::csizeMapsPoints_data()
{
    QTest::addColumn<float>("points");
    QTest::addColumn<int>("htmlSize");
    // 26.25 lies above 24 and at most 27, so it maps to 6.
    QTest::newRow("title default") << 26.25f << 6;
    QTest::newRow("cell default") << 14.25f << 3;
    QTest::newRow("lowest bound") << 1.0f << 1;
    // The rows show each band including its upper bound: up to 9 gives 1, up to 12 gives 2, up to
    // 15 gives 3, then 18, 24, 27 and 72 close bands 4 to 7.
    QTest::newRow("9 belongs to 1") << 9.0f << 1;
    QTest::newRow("9.75") << 9.75f << 2;
    QTest::newRow("12 belongs to 2") << 12.0f << 2;
    QTest::newRow("12.01") << 12.01f << 3;
    QTest::newRow("15 belongs to 3") << 15.0f << 3;
    QTest::newRow("18 belongs to 4") << 18.0f << 4;
    QTest::newRow("24 belongs to 5") << 24.0f << 5;
    QTest::newRow("27 belongs to 6") << 27.0f << 6;
    QTest::newRow("72 belongs to 7") << 72.0f << 7;
    // Sizes below 1 or above 72 map to the fallback 3.
    QTest::newRow("below 1 falls back") << 0.5f << 3;
    QTest::newRow("above 72 falls back") << 72.75f << 3;
    QTest::newRow("100 falls back") << 100.0f << 3;
}

void TestStyleConversions::csizeMapsPoints()
{
    QFETCH(float, points);
    QFETCH(int, htmlSize);
    QCOMPARE(csize(points), htmlSize);
}

void TestStyleConversions::pointSizeWritesTheDigit_data()
{
    QTest::addColumn<int>("digit");
    QTest::addColumn<float>("current");
    QTest::addColumn<float>("points");
    // A size that already maps to the digit is kept unchanged.
    QTest::newRow("title default kept") << 6 << 26.25f << 26.25f;
    QTest::newRow("cell default kept") << 3 << 14.25f << 14.25f;
    QTest::newRow("chosen size in the range kept") << 2 << 11.0f << 11.0f;
    // 100 maps to 3 by the fallback, so digit 3 keeps it.
    QTest::newRow("size beyond 72 writes 3 and is kept") << 3 << 100.0f << 100.0f;
    // 14.25 maps to 3, so asking for 6 gives the title default 26.25.
    QTest::newRow("title digit from the cell default") << 6 << 14.25f << 26.25f;
    QTest::newRow("cell digit from the title default") << 3 << 26.25f << 14.25f;
    QTest::newRow("digit 3 from a size beyond 72 kept") << 3 << 80.0f << 80.0f;
    // A digit outside 1 to 7 leaves the current size as it is.
    QTest::newRow("digit out of range keeps the size") << 8 << 12.0f << 12.0f;
    QTest::newRow("digit 0 keeps the size") << 0 << 12.0f << 12.0f;
}

void TestStyleConversions::pointSizeWritesTheDigit()
{
    QFETCH(int, digit);
    QFETCH(float, current);
    QFETCH(float, points);
    QCOMPARE(pointSizeForHtmlSize(digit, current), points);
}

// Whatever the size it starts from, the size found writes the digit.
void TestStyleConversions::pointSizeForEveryDigit()
{
    // Every digit from 1 to 7 is tried from five starting sizes, including sizes outside csize's
    // range, and csize must give the digit back.
    for (int written = 1; written <= 7; ++written) {
        for (const float from : {0.5f, 9.0f, 26.25f, 72.0f, 200.0f})
            QCOMPARE(csize(pointSizeForHtmlSize(written, from)), written);
    }
}

QTEST_GUILESS_MAIN(TestStyleConversions)
#include "tst_styleconversions.moc"
