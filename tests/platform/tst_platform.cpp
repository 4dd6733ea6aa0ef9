/*
 * Qt Test cases for the platform layer: the font and colour dialog, CommonDialog's Save through
 * FakeDialogs, Qt's real file and question dialogs, mount points outside Windows, reordering a
 * ListControl, and control characters in messages. A case that opens a real modal window builds a
 * ModalScript before the blocking call, so the script's timer answers the window from inside that
 * call's event loop. If a step never matches, the script rejects the dialog after ten seconds and
 * the finished() check fails instead of the run hanging. Data functions give one row per case,
 * read back through QFETCH.
 */
#include "fakeplatform.h"
#include "platform/commondialog.h"
#include "platform/fontcolourdialog.h"
#include "controls/listcontrol.h"
#include "identity/messages.h"
#include "modalscript.h"

#ifndef Q_OS_WIN
#include "platform/drives_unix.h"
#endif

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

class TestPlatform : public QObject
{
    Q_OBJECT

private slots:
    void fontDialogReturnsWhatItWasOpenedOn_data();
    void fontDialogReturnsWhatItWasOpenedOn();
    void saveAddsDefaultExtension_data();
    void saveAddsDefaultExtension();
    void saveCancelKeepsFileName();
    void saveAsksBeforeReplacing();
    void questionAnswers_data();
    void questionAnswers();
    void openChoosesAnExistingFile();
#ifndef Q_OS_WIN
    void browsedMountPoints_data();
    void browsedMountPoints();
#endif
    void moveByKeys_data();
    void moveByKeys();
    void moveToDrop_data();
    void moveToDrop();
    void messagesShowNoControlCharacters_data();
    void messagesShowNoControlCharacters();
};

// Rows cover a colour in the offered list, one outside it, and no list at all; each must come back
// unchanged.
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
    // The dialog is never executed: choice() is read straight after construction, so it must
    // report the values it was opened on.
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
    // The default extension is joined with a dot only when the answer has none: "/tmp/page"
    // becomes "/tmp/page.htm", and an empty answer stays empty rather than becoming ".htm".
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
    // A relative FileName is expected to reach the dialog as a path made absolute against the
    // current folder, as the last check shows.
    dialog.FileName = QStringLiteral("index.htm");
    dialog.DefaultExt = QStringLiteral("htm");
    dialogs.saveAnswers = {answer};
    // Every row, the empty answer included, expects ShowSave to report success.
    QVERIFY(dialog.ShowSave());
    QCOMPARE(dialog.FileName, fileName);
    QCOMPARE(dialogs.saveRequests.first().proposedPath, QDir::current().absoluteFilePath("index.htm"));
}

void TestPlatform::saveCancelKeepsFileName()
{
    FakeDialogs dialogs;
    CommonDialog dialog(dialogs, nullptr);
    dialog.FileName = QStringLiteral("/tmp/old.htm");
    // No answer is queued for the fake, and ShowSave is expected to fail and leave FileName as it
    // was.
    QVERIFY(!dialog.ShowSave());
    QCOMPARE(dialog.FileName, QStringLiteral("/tmp/old.htm"));
}

// The real Save As dialog: typing the name of an existing file asks, in Chinese, whether to replace
// it; No returns to the dialog, and the file is chosen only after Yes.
void TestPlatform::saveAsksBeforeReplacing()
{
    QTranslator qtTexts;
    // Qt's own Chinese texts are loaded so that the replace question is worded in Chinese; the
    // test fails here if the translation file is not found.
    QVERIFY(qtTexts.load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    QApplication::installTranslator(&qtTexts);
    QTemporaryDir dir;
    // An empty existing file is what makes the dialog ask before replacing.
    QFile precious(dir.filePath(QStringLiteral("precious.txt")));
    QVERIFY(precious.open(QIODevice::WriteOnly));
    precious.close();

    // Save over the existing file, answer No, find the dialog still open, save again, answer Yes.
    const auto saveOverPrecious = [](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        // Returning false when the active modal window is not the file dialog makes ModalScript
        // retry this step on a later tick.
        if (!dialog)
            return false;
        // The step drives the widget-based QFileDialog through its children: the name field, found
        // by object name, and the Save button of its button box.
        dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("precious.txt"));
        dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Save)->click();
        return true;
    };
    QStringList questions;
    // Builds one step per button; each step records the question's text before clicking, so
    // questions counts how often the replace question appeared.
    const auto answer = [&questions](QMessageBox::StandardButton button) {
        return [&questions, button](QWidget *modal) {
            auto *question = qobject_cast<QMessageBox *>(modal);
            if (!question)
                return false;
            questions << question->text();
            question->button(button)->click();
            return true;
        };
    };
    // The steps run in this order: save, No, save again, Yes. The third step can act only if the
    // dialog is still open after No.
    const ModalScript script({saveOverPrecious, answer(QMessageBox::No), saveOverPrecious, answer(QMessageBox::Yes)});
    QtDialogBackend backend;
    // Blocks while the dialog runs; the script acts from inside this call.
    const std::optional<SaveChoice> chosen = backend.chooseSaveFile(
        nullptr, {{QStringLiteral("保存为"), dir.filePath(QStringLiteral("index.htm")),
                   {{QStringLiteral("所有(*.*)"), QStringLiteral("*.*")}}},
                  QStringLiteral("htm"), true});
    // The translator is removed before any check, so a failing check cannot leave it installed.
    QApplication::removeTranslator(&qtTexts);
    QVERIFY(script.finished()); // the third step found the dialog open again after No
    QCOMPARE(questions.size(), 2);
    // The question must name the file and contain the word for replace.
    QVERIFY2(questions.first().contains(QStringLiteral("precious.txt")) && questions.first().contains(QStringLiteral("替换")),
             qPrintable(questions.first()));
    QVERIFY(chosen);
    // The chosen path is the existing file, not the proposed index.htm.
    QCOMPARE(chosen->path, dir.filePath(QStringLiteral("precious.txt")));
}

void TestPlatform::questionAnswers_data()
{
    QTest::addColumn<QString>("no"); // the second button's caption; empty: a question of two buttons
    QTest::addColumn<int>("button"); // QMessageBox::StandardButton; NoButton: the Escape key
    QTest::addColumn<MessageBoxes::Answer>("answer");
    // Here "加入" is the No caption. The Escape rows expect Cancel even when a No button exists.
    QTest::newRow("first button") << "加入" << int(QMessageBox::Yes) << MessageBoxes::Yes;
    QTest::newRow("second button") << "加入" << int(QMessageBox::No) << MessageBoxes::No;
    QTest::newRow("third button") << "加入" << int(QMessageBox::Cancel) << MessageBoxes::Cancel;
    QTest::newRow("Escape is Cancel, not No") << "加入" << int(QMessageBox::NoButton) << MessageBoxes::Cancel;
    QTest::newRow("two buttons: the first") << "" << int(QMessageBox::Yes) << MessageBoxes::Yes;
    QTest::newRow("two buttons: the other") << "" << int(QMessageBox::Cancel) << MessageBoxes::Cancel;
    QTest::newRow("two buttons: Escape") << "" << int(QMessageBox::NoButton) << MessageBoxes::Cancel;
}

// The real question box: each button carries its own caption and gives its own answer; a
// question without a caption for No has no such button.
void TestPlatform::questionAnswers()
{
    QFETCH(QString, no);
    QFETCH(int, button);
    QFETCH(MessageBoxes::Answer, answer);
    QStringList captions;
    // Captions are gathered in Yes, No, Cancel order for the buttons present, then the text and
    // the title, so one comparison checks which buttons exist, their order and their captions.
    const ModalScript script({[&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box)
            return false;
        for (const QMessageBox::StandardButton shown : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}) {
            if (box->button(shown))
                captions << box->button(shown)->text();
        }
        captions << box->text() << box->windowTitle();
        if (button == QMessageBox::NoButton)
            QTest::keyClick(box, Qt::Key_Escape);
        else
            box->button(QMessageBox::StandardButton(button))->click();
        return true;
    }});
    QtMessageBoxes boxes;
    // Judging by the expected captions, the fields are the title, the text and the captions of
    // Yes, No and Cancel; an empty No caption gives a box of two buttons.
    const MessageBoxes::Answer given = boxes.ask(nullptr, {"标题", "问题", "打开", no, "取消"});
    QVERIFY(script.finished());
    QCOMPARE(given, answer);
    const QStringList buttons = no.isEmpty() ? QStringList{"打开", "取消"} : QStringList{"打开", no, "取消"};
    QCOMPARE(captions, buttons + QStringList({"问题", "标题"}));
}

// The real Open dialog opens in the proposed folder on the selected filter and returns the file chosen.
void TestPlatform::openChoosesAnExistingFile()
{
    QTemporaryDir dir;
    // page.html must exist because the Open dialog accepts only an existing file.
    QFile page(dir.filePath(QStringLiteral("page.html")));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.close();
    QString filterShown;
    QString folderShown;
    const ModalScript script({[&](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        if (!dialog)
            return false;
        // Read before clicking, since clicking Open closes the dialog.
        filterShown = dialog->selectedNameFilter();
        folderShown = dialog->directory().absolutePath();
        dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("page.html"));
        dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Open)->click();
        return true;
    }});
    QtDialogBackend backend;
    // Filter index 1 selects the second filter. Its semicolon pattern is expected to be shown in
    // Qt's form, "网页 (*.htm *.html)". The folder comes from the proposed path; index.htm itself
    // need not exist.
    const std::optional<QString> chosen = backend.chooseOpenFile(
        nullptr, {QStringLiteral("打开网页"), dir.filePath(QStringLiteral("index.htm")),
                  {{QStringLiteral("所有(*.*)"), QStringLiteral("*.*")}, {QStringLiteral("网页"), QStringLiteral("*.htm;*.html")}},
                  1});
    QVERIFY(script.finished());
    QCOMPARE(filterShown, QStringLiteral("网页 (*.htm *.html)"));
    QCOMPARE(folderShown, QDir(dir.path()).absolutePath());
    QCOMPARE(chosen, std::optional<QString>(page.fileName()));
}

#ifndef Q_OS_WIN
void TestPlatform::browsedMountPoints_data()
{
    QTest::addColumn<QString>("root");
    QTest::addColumn<bool>("browsed");
    // A prefix counts only as a whole path component: "/mntx" is not under "/mnt", and "/run" is
    // not browsed although paths below "/run/media" are.
    QTest::newRow("/mnt itself") << "/mnt" << true;
    QTest::newRow("/media itself") << "/media" << true;
    QTest::newRow("below /media") << "/media/user/USB" << true;
    QTest::newRow("below /run/media") << "/run/media/user/disk" << true;
    QTest::newRow("below /mnt") << "/mnt/data" << true;
    QTest::newRow("a name that only starts alike") << "/mntx" << false;
    QTest::newRow("system mount") << "/boot" << false;
    QTest::newRow("/run itself") << "/run" << false;
}

void TestPlatform::browsedMountPoints()
{
    QFETCH(QString, root);
    QFETCH(bool, browsed);
    QCOMPARE(isBrowsedMountPoint(root), browsed);
}
#endif

namespace {

// A reorderable list of the entries "0" to "4" with the given rows selected, the last one current.
void fillList(ListControl &list, const QList<int> &selected)
{
    // Each entry's text equals its first row, so later checks can tell where a row went from its
    // text.
    list.setReorderable(true);
    list.setEntries({"0", "1", "2", "3", "4"});
    for (int row : selected)
        list.setSelected(row, true);
}

} // namespace

void TestPlatform::moveByKeys_data()
{
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QList<Qt::Key>>("keys");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<QList<int>>("selectedAfter");
    // Each selected row moves one place per key. Example, "two apart up": rows 1 and 3 swap with 0
    // and 2, giving 1,0,3,2 and a selection of 0 and 2. In "block at the top", row 0 cannot move,
    // while row 3 goes to 2 and then to 1, where it joins row 0.
    QTest::newRow("one up") << QList<int>{2} << QList<Qt::Key>{Qt::Key_Up} << QStringList{"0", "2", "1", "3", "4"} << QList<int>{1};
    QTest::newRow("two apart up") << QList<int>{1, 3} << QList<Qt::Key>{Qt::Key_Up} << QStringList{"1", "0", "3", "2", "4"} << QList<int>{0, 2};
    QTest::newRow("block at the top stays, the other joins it")
        << QList<int>{0, 3} << QList<Qt::Key>{Qt::Key_Up, Qt::Key_Up} << QStringList{"0", "3", "1", "2", "4"} << QList<int>{0, 1};
    QTest::newRow("down twice") << QList<int>{1, 2} << QList<Qt::Key>{Qt::Key_Down, Qt::Key_Down}
                                << QStringList{"0", "3", "4", "1", "2"} << QList<int>{3, 4};
    QTest::newRow("down at the bottom stays") << QList<int>{4} << QList<Qt::Key>{Qt::Key_Down} << QStringList{"0", "1", "2", "3", "4"} << QList<int>{4};
    QTest::newRow("nothing selected") << QList<int>{} << QList<Qt::Key>{Qt::Key_Up} << QStringList{"0", "1", "2", "3", "4"} << QList<int>{};
}

void TestPlatform::moveByKeys()
{
    QFETCH(QList<int>, selected);
    QFETCH(QList<Qt::Key>, keys);
    QFETCH(QStringList, order);
    QFETCH(QList<int>, selectedAfter);
    ListControl list;
    fillList(list, selected);
    // The current text is read before moving, and must be the same afterwards, so the current row
    // follows its entry.
    const QString current = list.Text();
    for (Qt::Key key : keys)
        QTest::keyClick(&list, key, Qt::ControlModifier);
    QCOMPARE(list.entries(), order);
    QCOMPARE(list.selectedRows(), selectedAfter);
    QCOMPARE(list.Text(), current); // the current entry moves with its text
}

void TestPlatform::moveToDrop_data()
{
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<int>("destination");
    QTest::addColumn<QStringList>("order");
    // The destination is an insertion row counted in the original order, from 0 to 5. Example,
    // "between": rows 0 and 4 go before row 2, so "1" stays ahead, then "0","4", then "2","3".
    QTest::newRow("to the top") << QList<int>{1, 3} << 0 << QStringList{"1", "3", "0", "2", "4"};
    QTest::newRow("to the end") << QList<int>{0, 2} << 5 << QStringList{"1", "3", "4", "0", "2"};
    QTest::newRow("between") << QList<int>{0, 4} << 2 << QStringList{"1", "0", "4", "2", "3"};
    QTest::newRow("onto itself") << QList<int>{2} << 2 << QStringList{"0", "1", "2", "3", "4"};
}

// Where dragged entries land; the drop finds the destination row under the pointer.
void TestPlatform::moveToDrop()
{
    QFETCH(QList<int>, selected);
    QFETCH(int, destination);
    QFETCH(QStringList, order);
    ListControl list;
    fillList(list, selected);
    list.moveSelectedRows(destination);
    QCOMPARE(list.entries(), order);
    // The selection must move with the entries: each selected row's text, read as a number, must
    // be one of the rows first selected.
    QCOMPARE(list.selectedRows().size(), selected.size());
    for (int row : list.selectedRows())
        QVERIFY(selected.contains(list.List(row).toInt()));
}

void TestPlatform::messagesShowNoControlCharacters_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    // Each ESC, BEL, C1 CSI, line break, return, tab, NUL and DEL is expected to become one
    // U+FFFD, and every other character is kept.
    const QString r(QChar::ReplacementCharacter);
    // The literal is split after "\x07" because "b" is a hex digit and would otherwise be read
    // into the escape; the same holds for "2" after "\x9b".
    QTest::newRow("terminal title") << "a\x1b]0;owned\x07" "b" << "a" + r + "]0;owned" + r + "b";
    QTest::newRow("colour escape") << "\x1b[31mred\x1b[0m" << r + "[31mred" + r + "[0m";
    QTest::newRow("C1 escape") << QString::fromUtf8("\xc2\x9b" "2J") << r + "2J";
    QTest::newRow("line break and return") << "a\nb\rc\td" << "a" + r + "b" + r + "c" + r + "d";
    // The NUL is added as a QChar because a string literal would end at it.
    QTest::newRow("NUL and DEL") << QString(QChar(0)) + "x\x7f" << r + "x" + r;
    QTest::newRow("plain name kept") << QString::fromUtf8("一览 众山.txt") << QString::fromUtf8("一览 众山.txt");
}

// A name in a message box shows its control characters as U+FFFD, in its text and its title; the
// question's own line break stays.
void TestPlatform::messagesShowNoControlCharacters()
{
    QFETCH(QString, name);
    QFETCH(QString, shown);
    FakeMessages messages;
    // The name is passed both inside the text and as the title; the fake records what would be
    // shown.
    messages.show(nullptr, Message::cannotBrowse().arg(name), MessageBoxes::Warning, name);
    QCOMPARE(messages.shown.size(), 1);
    // The expected text is the same message built from the already-replaced name.
    QCOMPARE(messages.shown.first().text, Message::cannotBrowse().arg(shown));
    QCOMPARE(messages.shown.first().title, shown);
    const QString question = Message::reopenQuestion(name);
    QVERIFY(question.contains(shown));
    // Exactly one line break is expected, the question's own, since any break inside the name is
    // replaced.
    QCOMPARE(question.count(QLatin1Char('\n')), 1);
}

// Since QtWidgets is included, QTEST_MAIN creates a QApplication, which the real dialogs and the
// list need.
QTEST_MAIN(TestPlatform)
#include "tst_platform.moc"
