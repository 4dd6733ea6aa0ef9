// The details of a page's entries held in the blocks they were gathered in.
#include "page/entrydetails.h"

#include <QTest>

#include <numeric>

namespace {

// Blocks of the given sizes whose details are numbered by their size, 0, 1, 2, ... across blocks.
EntryDetailsList numbered(const QList<int> &blockSizes)
{
    // Each block is appended whole, so the flat index runs through the blocks in order, and an
    // empty block adds nothing to it.
    EntryDetailsList list;
    // The count runs across blocks, so each block starts where the last one ended: block sizes {2,
    // 3} give 0, 1, then 2, 3, 4.
    qint64 next = 0;
    for (const int size : blockSizes) {
        QList<EntryDetails> block;
        for (int i = 0; i < size; ++i)
            block.append(EntryDetails{.size = next++});
        list.append(block);
    }
    return list;
}

// Reads by flat index through at(), so this checks how an index maps onto the blocks, not the
// blocks themselves.
QList<qint64> sizesOf(const EntryDetailsList &list)
{
    QList<qint64> sizes;
    for (qsizetype i = 0; i < list.size(); ++i)
        sizes << list.at(i).size;
    return sizes;
}

QList<qint64> upTo(qint64 end)
{
    QList<qint64> sizes;
    for (qint64 i = 0; i < end; ++i)
        sizes << i;
    return sizes;
}

} // namespace

class TestEntryDetails : public QObject
{
    Q_OBJECT

private slots:
    void detailsKeepTheirOrderAcrossBlocks_data();
    void detailsKeepTheirOrderAcrossBlocks();
};

void TestEntryDetails::detailsKeepTheirOrderAcrossBlocks_data()
{
    QTest::addColumn<QList<int>>("blocks");
    QTest::addColumn<int>("kept"); // after truncating
    QTest::newRow("none") << QList<int>{} << 0;
    QTest::newRow("one block, all kept") << QList<int>{5} << 5;
    // The blocks {0, 3, 0, 2} hold five details, so keeping four cuts inside the last block and
    // steps over both empty ones.
    QTest::newRow("empty blocks between") << QList<int>{0, 3, 0, 2} << 4;
    QTest::newRow("cut inside a later block") << QList<int>{3, 4, 5} << 9;
    QTest::newRow("cut at a block's start") << QList<int>{3, 4, 5} << 7;
    QTest::newRow("cut inside the first block") << QList<int>{3, 4, 5} << 1;
    QTest::newRow("cut to nothing") << QList<int>{3, 4} << 0;
}

void TestEntryDetails::detailsKeepTheirOrderAcrossBlocks()
{
    QFETCH(QList<int>, blocks);
    QFETCH(int, kept);
    EntryDetailsList list = numbered(blocks);
    // The expected count is the sum of the block sizes, summed as qint64 to compare with size().
    const qint64 count = std::accumulate(blocks.cbegin(), blocks.cend(), qint64(0));
    QCOMPARE(list.size(), count);
    QCOMPARE(sizesOf(list), upTo(count));
    // Written through an index, read through another.
    for (qsizetype i = 0; i < list.size(); ++i)
        list[i].size *= 10;
    // Values written through operator[] must read back through at() at the same flat position, so
    // 3 becomes 30.
    for (qsizetype i = 0; i < list.size(); ++i)
        QCOMPARE(list.at(i).size, i * 10);
    list.truncate(kept);
    QCOMPARE(list.size(), kept);
    QList<qint64> expected;
    for (qint64 i = 0; i < kept; ++i)
        expected << i * 10;
    QCOMPARE(sizesOf(list), expected);
    QList<qint64> joined;
    // joined() takes the list as an rvalue, so the list is not used after it, and it must yield
    // the kept details in the same flat order.
    for (const EntryDetails &details : std::move(list).joined())
        joined << details.size;
    QCOMPARE(joined, expected);
}

QTEST_APPLESS_MAIN(TestEntryDetails)
#include "tst_entrydetails.moc"
