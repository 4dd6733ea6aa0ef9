// The modern page's settings block, which a reader takes back, and how the page is saved.
#include "page/filenamebytes.h"
#include "page/modernpage.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr QByteArrayView settingsStart = R"(<script type="application/json" id="listweave-settings">)";

QByteArray settingsBlock(const QByteArray &page)
{
    const qsizetype start = page.indexOf(settingsStart);
    if (start < 0)
        return {};
    const qsizetype end = page.indexOf("</script>", start);
    return page.mid(start + settingsStart.size(), end - start - settingsStart.size());
}

} // namespace

class TestModernPage : public QObject
{
    Q_OBJECT

private slots:
    void settingsComeBackWhole();
    void noTextEndsTheSettingsBlock();
    void savesOrSaysWhyNot();
    void cardsSayWhatIsKnown_data();
    void cardsSayWhatIsKnown();
};

void TestModernPage::settingsComeBackWhole()
{
    PageDocument request;
    request.style.titleText = QStringLiteral("假期 \"照片\"\\");
    request.style.titleFace = QStringLiteral("Noto Serif CJK SC");
    request.style.cellSize = 10.8f;
    request.style.shortCaptions = false;
    request.style.pageBackground = 0x00123456;
    request.columnText = QStringLiteral("4");
#ifdef Q_OS_WIN
    request.entries = {QStringLiteral("C:\\srv\\a b\\一.txt"), QStringLiteral("D:\\b.txt")};
    const QString pageFolder = QStringLiteral("C:\\srv");
#else
    request.entries = {QStringLiteral("/srv/a b/一.txt"), decodeFileName("/srv/bad\xFF.txt")};
    const QString pageFolder = QStringLiteral("/srv");
#endif
    request.links = LinkStyle::Absolute;
    const QByteArray page = ModernPage::render(request, {}, pageFolder);
    QJsonParseError error;
    const QJsonObject settings = QJsonDocument::fromJson(settingsBlock(page), &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(settings.value("format").toString(), QStringLiteral("listweave-modern"));
    QCOMPARE(settings.value("version").toInt(), 1);
    QCOMPARE(settings.value("title").toString(), request.style.titleText);
    QCOMPARE(settings.value("columns").toInt(), 4);
    QCOMPARE(settings.value("pageBackground").toString(), QStringLiteral("#563412")); // red first
    QCOMPARE(settings.value("titleFont").toObject().value("face").toString(), request.style.titleFace);
    // The size as the window holds it: 10.8 as a float, not 10.800000190734863.
    QCOMPARE(settings.value("cellFont").toObject().value("size").toDouble(), 10.8);
    QCOMPARE(settings.value("shortCaptions").toBool(), false);
    QCOMPARE(settings.value("links").toString(), QStringLiteral("absolute"));
    QStringList entries;
    for (const QJsonValue &entry : settings.value("entries").toArray())
        entries << decodeFileName(QByteArray::fromPercentEncoding(entry.toString().toLatin1()));
    // Entries are held as the links lead, with "/" between the parts of a Windows path too.
    QStringList expected;
    for (const QString &entry : std::as_const(request.entries))
        expected << QDir::fromNativeSeparators(entry);
    QCOMPARE(entries, expected);
}

void TestModernPage::noTextEndsTheSettingsBlock()
{
    PageDocument request;
    request.style.titleText = QStringLiteral("</script><script>alert(1)</script><!--");
    request.style.cellFace = QStringLiteral("</SCRIPT>");
    request.columnText = QStringLiteral("3");
    const QByteArray page = ModernPage::render(request, {}, QStringLiteral("/srv"));
    const QByteArray block = settingsBlock(page);
    QVERIFY(!block.contains('<'));
    QCOMPARE(QJsonDocument::fromJson(block).object().value("title").toString(), request.style.titleText);
    // The style element holds the faces too.
    QVERIFY(!page.left(page.indexOf("</style>")).toLower().contains("</script"));
}

void TestModernPage::savesOrSaysWhyNot()
{
    QTemporaryDir dir;
    PageDocument request;
    request.entries = {dir.filePath(QStringLiteral("x.txt"))};
    request.columnText = QStringLiteral("2");
    QString error;
    QVERIFY(ModernPage::write(dir.filePath(QStringLiteral("p.html")), request, {}, &error));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.html")));
    QVERIFY(!ModernPage::write(dir.filePath(QStringLiteral("folder.html")), request, {}, &error));
    QVERIFY2(error.contains(QStringLiteral("已有同名的文件夹")), qPrintable(error));
}

void TestModernPage::cardsSayWhatIsKnown_data()
{
    using Presence = EntryDetails::Presence;
    QTest::addColumn<int>("presence");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QByteArray>("card"); // the card's lines
    QTest::newRow("a file that is there") << int(Presence::Present) << qint64(2048) << QByteArray("文本<br>2.0 KiB");
    QTest::newRow("a file that is there but cannot be read is not missing")
        << int(Presence::Unreadable) << qint64(2048) << QByteArray("<b>文件无法读取</b><br>文本");
    QTest::newRow("a file that is gone") << int(Presence::Missing) << qint64(-1) << QByteArray("<b>文件不存在</b><br>文本");
    QTest::newRow("a pipe or a folder has no size, not 0 B") << int(Presence::Present) << qint64(-1) << QByteArray("文本");
}

void TestModernPage::cardsSayWhatIsKnown()
{
    QFETCH(int, presence);
    QFETCH(qint64, size);
    QFETCH(QByteArray, card);
    PageDocument request;
    request.entries = {QStringLiteral("/srv/a.txt")};
    const QList<EntryDetails> details = {EntryDetails{.kindText = QStringLiteral("文本"), .size = size,
                                    .presence = EntryDetails::Presence(presence)}};
    const QByteArray page = ModernPage::render(request, details, QStringLiteral("/srv"));
    QVERIFY2(page.contains("<p>" + card + "</p>"), page.mid(page.indexOf("<li")).left(300));
    QCOMPARE(page.contains("<li class=m"), EntryDetails::Presence(presence) != EntryDetails::Presence::Present);
}

QTEST_GUILESS_MAIN(TestModernPage)
#include "tst_modernpage.moc"
