/*
 * Drives the main window, the completion dialog and the About box from the keyboard through a
 * FakePlatform, which records browser addresses, messages and dialog answers in place of the real
 * ones. Each test builds its own FakePlatform and Form1, sets focus on one control, sends a key
 * with QTest, and checks the lists, the windows that close or the fake's records. Two tests check
 * appearance instead: one grabs the window and measures the focus ring's luminance against the
 * pixels just outside it, and one checks that no text in the form is clipped. That last test
 * switches the application's language and locale, and restores them with a scope guard so later
 * rows start from the defaults.
 */
#include "dialogs/finish.h"
#include "identity/applicationidentity.h"
#include "dialogs/frmabout.h"
#include "mainwindow/form1.h"
#include "controls/focusframe.h"
#include "controls/listcontrol.h"
#include "platform/fakeplatform.h"
#include "platform/paintedwindow.h"
#include "selection/filelist.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

// The keyboard as on the design's platform: Enter presses buttons, Enter and Delete act in the
// lists, the focus shows, and the hint line fits whatever it says.
class TestKeyboard : public QObject
{
    Q_OBJECT

private slots:
    void enterPressesFocusedButton_data();
    void enterPressesFocusedButton();
    void enterInCompletionDialogPressesOk_data();
    void enterInCompletionDialogPressesOk();
    void enterInFileListAddsSelectedFiles();
    void deleteInSelectedFilesRemovesSelection();
    void focusFrameShowsOnEveryBackground_data();
    void focusFrameShowsOnEveryBackground();
    void noFocusFrameBeforeTheKeyboardIsUsed();
    void hintLineFits_data();
    void hintLineFits();
};

namespace {

// Creates an empty file for each name and returns the full paths in the same order. If any file
// cannot be opened it returns an empty list, so a caller's isEmpty check catches the failure;
// files made before that point stay on disk.
QStringList filesIn(const QTemporaryDir &folder, const QStringList &names)
{
    QStringList paths;
    for (const QString &name : names) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::WriteOnly))
            return {};
        paths << folder.filePath(name);
    }
    return paths;
}

// Weighted sum with weights 299, 587 and 114 over 1000, in integers, so the result runs from 0 to
// 255. Pure white gives 255 and pure red gives 255*299/1000 = 76.
int luminance(QRgb colour)
{
    return (qRed(colour) * 299 + qGreen(colour) * 587 + qBlue(colour) * 114) / 1000;
}

} // namespace

void TestKeyboard::enterPressesFocusedButton_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Enter is not left to Space alone") << int(Qt::Key_Return) << Qt::KeyboardModifiers();
    QTest::newRow("keypad Enter too") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier);
}

void TestKeyboard::enterPressesFocusedButton()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    // Declared before the form, so the form is destroyed first and never outlives the fake it was
    // given.
    FakePlatform fake;
    Form1 form(fake.platform());
    form.List1->addItems({QStringLiteral("/a"), QStringLiteral("/b")});
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // Two entries were added just above, so a count of zero shows that the key really clicked the
    // button.
    form.Command1->setFocus(); // 清除
    QTest::keyClick(form.Command1, Qt::Key(key), modifiers);
    QCOMPARE(form.List1->ListCount(), 0);

    form.Command8->setFocus(); // 关于
    QTest::keyClick(form.Command8, Qt::Key(key), modifiers);
    QVERIFY(form.aboutBox() && form.aboutBox()->isVisible());
    form.aboutBox()->cmdOK->setFocus();
    QTest::keyClick(form.aboutBox()->cmdOK, Qt::Key(key), modifiers);
    // Polled rather than checked once, so a box that is deleted later through the event loop still
    // passes.
    QTRY_VERIFY(!form.aboutBox());
}

void TestKeyboard::enterInCompletionDialogPressesOk_data()
{
    QTest::addColumn<bool>("onCheckBox");
    QTest::newRow("focus on OK") << false;
    QTest::newRow("focus on the check box, which takes no Enter") << true;
}

void TestKeyboard::enterInCompletionDialogPressesOk()
{
    QFETCH(bool, onCheckBox);
    FakePlatform fake;
    // The dialog is on the heap with no parent and is tracked by a QPointer. The pointer turns
    // null only if the dialog deletes itself, which is what OK is expected to do.
    auto *completion = new finish(fake.browser, fake.messages, [] { return QStringLiteral("/tmp/index.htm"); });
    QPointer<finish> alive(completion);
    completion->show();
    QVERIFY(QTest::qWaitForWindowActive(completion));
    // The cast gives both branches of the conditional one type.
    QWidget *focused = onCheckBox ? static_cast<QWidget *>(completion->Check1) : completion->Command1;
    focused->setFocus();
    QTest::keyClick(focused, Qt::Key_Return);
    QTRY_VERIFY(!alive); // closed and unloaded, as OK does
    // Exactly one address reaches the browser: the local file URL of the path returned by the
    // lambda.
    QCOMPARE(fake.browser.addresses, QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/tmp/index.htm"))});
}

void TestKeyboard::enterInFileListAddsSelectedFiles()
{
    QTemporaryDir folder;
    const QStringList paths = filesIn(folder, {QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt")});
    QVERIFY(!paths.isEmpty());
    FakePlatform fake;
    Form1 form(fake.platform());
    QVERIFY(form.File1->setPath(folder.path()));
    // Rows 0 and 2 are selected, so only the first and third paths are expected in List1, in that
    // order and with native separators.
    form.File1->setSelected(0, true);
    form.File1->setSelected(2, true);
    form.File1->setFocus();
    QTest::keyClick(form.File1, Qt::Key_Return);
    QCOMPARE(form.List1->entries(), (QStringList{QDir::toNativeSeparators(paths.at(0)), QDir::toNativeSeparators(paths.at(2))}));
    QVERIFY(fake.messages.shown.isEmpty());
}

void TestKeyboard::deleteInSelectedFilesRemovesSelection()
{
    FakePlatform fake;
    Form1 form(fake.platform());
    form.List1->addItems({QStringLiteral("/a"), QStringLiteral("/b"), QStringLiteral("/c"), QStringLiteral("/d")});
    // Rows 1 and 3 are selected out of four, so Delete should leave "/a" and "/c".
    form.List1->setSelected(1, true);
    form.List1->setSelected(3, true);
    form.List1->setFocus();
    QTest::keyClick(form.List1, Qt::Key_Delete);
    QCOMPARE(form.List1->entries(), (QStringList{QStringLiteral("/a"), QStringLiteral("/c")}));
}

void TestKeyboard::focusFrameShowsOnEveryBackground_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::newRow("button on the window's picture") << "Form1" << "Command2";
    QTest::newRow("list on the grey frame") << "Form1" << "List1";
    QTest::newRow("button on the grey frame") << "Form1" << "Command6";
    QTest::newRow("check box on the grey frame") << "Form1" << "Check1";
    QTest::newRow("check box on the green dialog") << "finish" << "Check1";
    QTest::newRow("OK on the green dialog") << "finish" << "Command1";
    QTest::newRow("button on the About box") << "frmAbout" << "cmdSysInfo";
}

// The ring around the focused control differs clearly from the background just outside it.
void TestKeyboard::focusFrameShowsOnEveryBackground()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    FakePlatform fake;
    Form1 form(fake.platform());
    // By default the form itself is measured. For the completion dialog a new dialog is built, and
    // for the About box Command8_Click opens it.
    QWidget *shown = &form;
    if (window == QLatin1String("finish")) {
        shown = new finish(fake.browser, fake.messages, [] { return QString(); });
    } else if (window == QLatin1String("frmAbout")) {
        form.Command8_Click();
        shown = form.aboutBox();
    }
    // Deletes whichever window is not the form, on every exit, including a failed QVERIFY.
    const auto closeShown = qScopeGuard([&] {
        if (shown != &form)
            delete shown;
    });
    shown->show();
    QVERIFY(QTest::qWaitForWindowActive(shown));
    const QHash<QString, QWidget *> controls{{QStringLiteral("Command2"), form.Command2},
                                             {QStringLiteral("List1"), form.List1},
                                             {QStringLiteral("Command6"), form.Command6},
                                             {QStringLiteral("Check1"), form.Check1}};
    QWidget *target = controls.value(control);
    // The hash only names Form1's controls; for the other two windows the target is taken from
    // that window instead.
    if (auto *completion = qobject_cast<finish *>(shown))
        target = control == QLatin1String("Check1") ? static_cast<QWidget *>(completion->Check1) : completion->Command1;
    else if (auto *about = qobject_cast<frmAbout *>(shown))
        target = about->cmdSysInfo;
    QVERIFY(target);
    target->setFocus();
    // Shift counts as keyboard use without acting on the focused control.
    QTest::keyClick(target, Qt::Key_Shift); // the keyboard is in use
    const auto *frame = shown->findChild<FocusFrame *>();
    QTRY_VERIFY(frame && frame->isVisible());
    const QImage image = shown->grab().toImage();
    // Takes the midpoint of the control's left edge in the shown window's coordinates. The
    // reference pixel sits ringWidth+1 pixels further left, and the ring pixels are those 1 to
    // ringWidth pixels left. The brightest difference must reach 96 out of 255: a white ring at
    // 255 beside grey at 192 gives only 63 and fails.
    const QPoint left = target->mapTo(shown, QPoint(0, target->height() / 2));
    const QRgb outside = image.pixel(left - QPoint(FocusFrame::ringWidth + 1, 0));
    int contrast = 0;
    for (int ring = 1; ring <= FocusFrame::ringWidth; ++ring)
        contrast = qMax(contrast, qAbs(luminance(image.pixel(left - QPoint(ring, 0))) - luminance(outside)));
    QVERIFY2(contrast >= 96, qPrintable(QStringLiteral("contrast %1 against #%2").arg(contrast).arg(outside, 6, 16)));
}

void TestKeyboard::noFocusFrameBeforeTheKeyboardIsUsed()
{
    FakePlatform fake;
    Form1 form(fake.platform());
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // Something already has focus after showing, yet the frame stays hidden because no key has
    // been pressed.
    QVERIFY(form.focusWidget());
    const auto *frame = form.findChild<FocusFrame *>();
    QVERIFY(frame && !frame->isVisible());
}

void TestKeyboard::hintLineFits_data()
{
    QTest::addColumn<int>("files");
    QTest::addColumn<int>("listed");
    QTest::addColumn<int>("remote");
    QTest::addColumn<int>("missing");
    QTest::addColumn<bool>("english");
    // Three rows for each language, so six rows in all.
    for (const bool english : {false, true}) {
        const char *language = english ? "English" : "Chinese";
        QTest::addRow("%s: files added, none skipped", language) << 12 << 0 << 0 << 0 << english;
        QTest::addRow("%s: a drop with every kind of skip", language) << 3 << 1 << 1 << 1 << english;
        QTest::addRow("%s: many of every kind", language) << 120 << 15 << 11 << 13 << english;
    }
}

// The longest hints, after a drop, stay inside Label2's box in either language, and so do the
// captions.
void TestKeyboard::hintLineFits()
{
    QFETCH(int, files);
    QFETCH(int, listed);
    QFETCH(int, remote);
    QFETCH(int, missing);
    QFETCH(bool, english);
    // The default locale is captured before setUpApplicationIdentity changes it. The guard deletes
    // every translator parented to qApp and puts the locale back.
    const QLocale defaultLocale;
    const auto restoreLanguage = qScopeGuard([&] {
        qDeleteAll(qApp->findChildren<QTranslator *>());
        QLocale::setDefault(defaultLocale);
    });
    setUpApplicationIdentity(*qApp, english ? Language::English : Language::Chinese);
    QTemporaryDir folder;
    QStringList names;
    for (int i = 0; i < files; ++i)
        names << QStringLiteral("file%1.txt").arg(i);
    const QStringList paths = filesIn(folder, names);
    QVERIFY(!paths.isEmpty());
    FakePlatform fake;
    Form1 form(fake.platform());
    // The first "listed" files are put in List1 beforehand so that the drop skips them as already
    // listed. Each row keeps listed at or below files, which first() requires.
    for (const QString &path : paths.first(listed))
        form.List1->AddItem(QDir::toNativeSeparators(path));
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls << QUrl::fromLocalFile(path);
    // The https URLs and the nonexistent local files add two more kinds of skipped entry.
    for (int i = 0; i < remote; ++i)
        urls << QUrl(QStringLiteral("https://example.org/%1").arg(i));
    for (int i = 0; i < missing; ++i)
        urls << QUrl::fromLocalFile(folder.filePath(QStringLiteral("missing%1").arg(i)));
    form.appendUrls(urls);
    // The hint must state how many files were added, for example 120 - 15 = 105.
    QVERIFY(form.Label2->text().contains(QString::number(files - listed)));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Any texts that do not fit in their controls are returned and printed in the failure message.
    const QStringList clipped = clippedTexts(&form);
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join('\n')));
}

// The moc include is needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
