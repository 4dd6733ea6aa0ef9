#include "saving/pagesaving.h"
#include "plainuser.h"

#include <QDir>
#include <QFile>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>

// Writing a page in its format, as the window and the command line do, where the page cannot be
// written: it is said at once, however long the details of its entries would take to gather.
class TestPageSaving : public QObject
{
    Q_OBJECT

private slots:
    void unwritableTargetIsSaidAtOnce_data();
    void unwritableTargetIsSaidAtOnce();
};

void TestPageSaving::unwritableTargetIsSaidAtOnce_data()
{
    QTest::addColumn<QString>("target"); // in the folder "pages"
    QTest::addColumn<QFile::Permissions>("folderPermissions");
    QTest::addColumn<QString>("reason");
    const QFile::Permissions all = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    QTest::newRow("new page in a read-only folder")
        << "new.html" << (QFile::ReadOwner | QFile::ExeOwner) << "创建文件的权限";
    QTest::newRow("read-only page") << "read-only.html" << all << "文件是只读的";
    QTest::newRow("folder of the page's name") << "folder.html" << all << "已有同名的文件夹";
}

void TestPageSaving::unwritableTargetIsSaidAtOnce()
{
    QFETCH(QString, target);
    QFETCH(QFile::Permissions, folderPermissions);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    AsPlainUser plainUser(dir.path());
    QDir folder(dir.filePath(QStringLiteral("pages")));
    QVERIFY(folder.mkpath(QStringLiteral("folder.html")));
    QFile readOnly(folder.filePath(QStringLiteral("read-only.html")));
    QVERIFY(readOnly.open(QIODevice::WriteOnly) && readOnly.write("old page") == 8);
    readOnly.close();
    QVERIFY(readOnly.setPermissions(QFile::ReadOwner));
    QVERIFY(QFile::setPermissions(folder.path(), folderPermissions));
    const auto reopen = qScopeGuard([&folder] {
        QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });
    const QString page = folder.filePath(target);
    PageDocument document;
    document.format = PageFormat::Modern;
    for (int i = 0; i < 100; ++i)
        document.entries << dir.filePath(QStringLiteral("missing-%1.txt").arg(i));

    // Cancel pressed while the entries are still gathered: the error stands.
    std::atomic<bool> cancel = false;
    const auto cancelAtOnce = [&cancel](qsizetype, qsizetype) { cancel = true; };
    QString error;
    QCOMPARE(writePage(page, document, &error, &cancel, cancelAtOnce), SaveOutcome::Failed);
    QVERIFY2(error.contains(reason), qPrintable(error));

    // The gathering is held at its first entry until the page has failed: the error comes
    // without waiting for it, and what is left of it is given up.
    QSemaphore gate;
    std::atomic<bool> passedGate = false;
    {
        EntryDetailsGatherer gathering({false, dir.path()}, nullptr, [&](qsizetype, qsizetype) {
            gate.tryAcquire(1, 10000);
            passedGate = true;
        });
        gathering.add(document.entries);
        error.clear();
        QCOMPARE(writePage(page, document, gathering, &error), SaveOutcome::Failed);
        QVERIFY(!passedGate);
        gate.release();
        QVERIFY(!gathering.take());
    }
    QVERIFY2(error.contains(reason), qPrintable(error));
    QCOMPARE(QFile(folder.filePath(QStringLiteral("read-only.html"))).size(), 8);
}

QTEST_GUILESS_MAIN(TestPageSaving)
#include "tst_pagesaving.moc"
