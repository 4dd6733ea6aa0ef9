#include "fakeplatform.h"
#include "platform/commondialog.h"
#include "platform/fontcolourdialog.h"

#include <QDir>
#include <QTest>

class TestPlatform : public QObject
{
    Q_OBJECT

private slots:
    void fontDialogReturnsWhatItWasOpenedOn_data();
    void fontDialogReturnsWhatItWasOpenedOn();
    void saveAddsDefaultExtension_data();
    void saveAddsDefaultExtension();
    void saveCancelKeepsFileName();
};

void TestPlatform::fontDialogReturnsWhatItWasOpenedOn_data()
{
    QTest::addColumn<ColourValue>("colour");
    QTest::addColumn<bool>("offerColours");
    QTest::newRow("standard colour") << ColourValue(0x00FF0000) << true;
    QTest::newRow("colour outside the list") << ColourValue(0x00C00000) << true;
    QTest::newRow("no colour list") << ColourValue(0x00123456) << false;
}

void TestPlatform::fontDialogReturnsWhatItWasOpenedOn()
{
    QFETCH(ColourValue, colour);
    QFETCH(bool, offerColours);
    FontColourDialog dialog({QStringLiteral("宋体"), 14.25f, colour}, offerColours);
    const FontChoice choice = dialog.choice();
    QCOMPARE(choice.colour, colour);
    QCOMPARE(choice.name, QStringLiteral("宋体"));
    QCOMPARE(choice.size, 14.25f);
}

void TestPlatform::saveAddsDefaultExtension_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("no extension") << "/tmp/page" << "/tmp/page.htm";
    QTest::newRow("own extension") << "/tmp/page.html" << "/tmp/page.html";
    QTest::newRow("empty name stays empty") << "" << "";
}

void TestPlatform::saveAddsDefaultExtension()
{
    QFETCH(QString, answer);
    QFETCH(QString, fileName);
    FakeDialogs dialogs;
    CommonDialog dialog(dialogs, nullptr);
    dialog.FileName = QStringLiteral("index.htm");
    dialog.DefaultExt = QStringLiteral("htm");
    dialogs.saveAnswers = {answer};
    QVERIFY(dialog.ShowSave());
    QCOMPARE(dialog.FileName, fileName);
    QCOMPARE(dialogs.saveRequests.first().proposedPath, QDir::current().absoluteFilePath("index.htm"));
}

void TestPlatform::saveCancelKeepsFileName()
{
    FakeDialogs dialogs;
    CommonDialog dialog(dialogs, nullptr);
    dialog.FileName = QStringLiteral("/tmp/old.htm");
    QVERIFY(!dialog.ShowSave());
    QCOMPARE(dialog.FileName, QStringLiteral("/tmp/old.htm"));
}

QTEST_MAIN(TestPlatform)
#include "tst_platform.moc"
