#include "dialogs/frmabout.h"
#include "identity/applicationidentity.h"
#include "identity/language.h"
#include "mainwindow/artwork.h"
#include "mainwindow/form1.h"
#include "controls/controlcolours.h"
#include "platform/fakeplatform.h"
#include "platform/paintedwindow.h"
#include "scopedenvironment.h"
#include "controls/linecontrol.h"
#include "controls/listcontrol.h"
#include "controls/shapecontrol.h"
#include "selection/directorylist.h"
#include "selection/drivelist.h"
#include "selection/filelist.h"

#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QProgressBar>
#include <QProgressDialog>
#include <QScreen>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>

using Command = void (Form1::*)();
Q_DECLARE_METATYPE(Command)
Q_DECLARE_METATYPE(Language)

namespace {

// The pixels of a frame's title that the controls inside it paint over: the title's ink as the
// frame paints it alone, compared with the frame as shown.
int coveredTitlePixels(QGroupBox *frame)
{
    const QImage shown = frame->grab().toImage();
    const QList<QWidget *> inside = frame->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    QList<QWidget *> hidden;
    for (QWidget *control : inside) {
        if (control->isVisible()) {
            control->hide();
            hidden << control;
        }
    }
    const QImage alone = frame->grab().toImage();
    for (QWidget *control : std::as_const(hidden))
        control->show();
    const QColor titleColour = frame->palette().color(QPalette::WindowText);
    const int titleRows = frame->fontMetrics().height();
    int ink = 0;
    int covered = 0;
    for (int y = 0; y < titleRows; ++y) {
        for (int x = 0; x < alone.width(); ++x) {
            const QColor colour = alone.pixelColor(x, y);
            // The title's colour, blended with the background at the glyphs' edges.
            if (qAbs(colour.blue() - titleColour.blue()) + qAbs(colour.red() - titleColour.red())
                    + qAbs(colour.green() - titleColour.green()) > 96)
                continue;
            ++ink;
            covered += shown.pixel(x, y) != alone.pixel(x, y);
        }
    }
    return ink == 0 ? -1 : covered;
}

} // namespace

class TestForm1 : public QObject
{
    Q_OBJECT

private slots:
    void freshStart();
    void startsWithTheStartDocument_data();
    void startsWithTheStartDocument();
    void geometries_data();
    void geometries();
    void tabOrder();
    void resizeMovesNoControlAndCannotMaximise();
    void exitKeepsRunningWhileAnotherWindowIsOpen();
    void colourCommands_data();
    void colourCommands();
    void fontCommands_data();
    void fontCommands();
    void sharedDialogKeepsColoursApart();
    void textsFit_data();
    void textsFit();
    void paintsDesignColours();
    void windowBackgroundIsItsPlainDrawing();
    void linesLieBeneathWindowedControls();
    void modernPageShowsItsProgress();
};

void TestForm1::freshStart()
{
    FakePlatform fake;
    Form1 form(fake.platform());
    QCOMPARE(form.windowTitle(), QStringLiteral("Listweave"));
    QCOMPARE(form.List1->ListCount(), 0);
    QCOMPARE(form.Label2->text(), QString());
    QCOMPARE(form.Text1->text(), QStringLiteral("2"));
    QCOMPARE(form.Text2->text(), QStringLiteral("一览众山小"));
    QCOMPARE(form.Text2->font().family(), QStringLiteral("楷体_GB2312"));
    QCOMPARE(form.Text2->font().pointSizeF(), 26.25);
    QVERIFY(form.Text2->font().bold());
    QCOMPARE(form.Label3->text(), QStringLiteral(" 表内容"));
    QCOMPARE(form.Label3->font().family(), QStringLiteral("宋体"));
    QCOMPARE(form.Label3->font().pointSizeF(), 14.25);
    QVERIFY(!form.Label3->font().bold());
    QVERIFY(form.Check1->isChecked());
    QCOMPARE(form.fname, QString());

    // The page straight after start.
    const PageLook look = form.document().style.look;
    QCOMPARE(bgr2rgb(look.pageBackground), QStringLiteral("FFC080"));
    QCOMPARE(bgr2rgb(look.titleColour), QStringLiteral("0000FF"));
    QCOMPARE(bgr2rgb(look.tableBackground), QStringLiteral("FFFF00"));
    QCOMPARE(bgr2rgb(look.borderColour), QStringLiteral("00FF00"));
    QCOMPARE(bgr2rgb(look.cellColour), QStringLiteral("0000C0"));
    QCOMPARE(csize(look.titleSize), 6);
    QCOMPARE(csize(look.cellSize), 3);
    QVERIFY(form.document().style.shortCaptions);
    QCOMPARE(form.document().columnText, QStringLiteral("2"));
}

void TestForm1::startsWithTheStartDocument_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<qreal>("applicationFontSize"); // 0: Qt's own
    QTest::newRow("Chinese") << Language::Chinese << 0.0;
    QTest::newRow("English title") << Language::English << 0.0;
    // A size the controls had before any page was shown is not one to keep, even where it writes
    // the HTML size digit of the start size (6 for 26.25 points, 3 for 14.25).
    QTest::newRow("Qt's font at the title's size digit") << Language::Chinese << 26.0;
    QTest::newRow("Qt's font at the cells' size digit") << Language::Chinese << 14.0;
}

// A new window shows the page every run starts with, exactly, its title in the interface's language.
void TestForm1::startsWithTheStartDocument()
{
    QFETCH(Language, language);
    QFETCH(qreal, applicationFontSize);
    const QLocale defaultLocale;
    const QFont applicationFont = QApplication::font();
    const auto restore = qScopeGuard([&] {
        qDeleteAll(qApp->findChildren<QTranslator *>());
        QLocale::setDefault(defaultLocale);
        QApplication::setFont(applicationFont);
    });
    setUpApplicationIdentity(*qApp, language);
    if (applicationFontSize > 0) {
        QFont font = applicationFont;
        font.setPointSizeF(applicationFontSize);
        QApplication::setFont(font);
    }
    FakePlatform fake;
    Form1 form(fake.platform());
    PageDocument start;
    start.style.titleText = translatedStartTitle();
    QCOMPARE(start.style.titleText == QStringLiteral("一览众山小"), language == Language::Chinese);
    QVERIFY(form.document() == start);
    QVERIFY(form.Text2->font().bold());
}

void TestForm1::geometries_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("pixels");
    QTest::newRow("Command2") << "Command2" << QRect(152, 56, 65, 25);
    QTest::newRow("Command5") << "Command5" << QRect(152, 304, 65, 25);
    QTest::newRow("Frame1") << "Frame1" << QRect(8, 40, 137, 321);
    QTest::newRow("File1 in Frame1") << "File1" << QRect(8, 136, 121, 174);
    QTest::newRow("List1 in Frame2") << "List1" << QRect(8, 16, 257, 268);
    QTest::newRow("Text2 in Frame3") << "Text2" << QRect(88, 8, 209, 41);
    QTest::newRow("Label3 in Frame3") << "Label3" << QRect(128, 56, 97, 25);
    QTest::newRow("Label2") << "Label2" << QRect(152, 336, 347, 28);
}

void TestForm1::geometries()
{
    QFETCH(QString, control);
    QFETCH(QRect, pixels);
    FakePlatform fake;
    Form1 form(fake.platform());
    const QHash<QString, QWidget *> controls = {
        {"Command2", form.Command2}, {"Command5", form.Command5}, {"Frame1", form.Frame1},
        {"File1", form.File1},       {"List1", form.List1},       {"Text2", form.Text2},
        {"Label3", form.Label3},     {"Label2", form.Label2}};
    QCOMPARE(controls.value(control)->geometry(), pixels);
}

void TestForm1::tabOrder()
{
    FakePlatform fake;
    Form1 form(fake.platform());
    const QList<QWidget *> expected = {form.Command1, form.Command2, form.Drive1, form.Dir1, form.File1,
                                       form.Command3, form.Command4, form.Command5, form.List1, form.Text1,
                                       form.Command6, form.Command7, form.Text2, form.Command8, form.Command9,
                                       form.Command11, form.Command10, form.Check1};
    // The chain also passes through the inner parts of the lists; the controls follow each other.
    for (qsizetype i = 0; i + 1 < expected.size(); ++i) {
        QWidget *next = expected.at(i)->nextInFocusChain();
        while (!expected.contains(next))
            next = next->nextInFocusChain();
        QCOMPARE(next, expected.at(i + 1));
    }
}

void TestForm1::resizeMovesNoControlAndCannotMaximise()
{
    FakePlatform fake;
    Form1 form(fake.platform());
    form.show();
    QCOMPARE(form.size(), QSize(505, 450));
    QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));
    const QRect list = form.List1->geometry();
    form.resize(700, 520);
    QCOMPARE(form.List1->geometry(), list);
    QCOMPARE(form.Picture1->width(), 700); // the banner follows the width
    form.showMaximized();
    QVERIFY(!form.isMaximized());
}

void TestForm1::exitKeepsRunningWhileAnotherWindowIsOpen()
{
    FakePlatform fake;
    Form1 form(fake.platform());
    form.show();
    form.Command8_Click();
    bool runningAfterExit = false;
    QTimer::singleShot(0, &form, [&] {
        form.Command3_Click();
        QTimer::singleShot(50, &form, [&] {
            runningAfterExit = !form.isVisible();
            form.aboutBox()->cmdOK_Click(); // the last window: the run ends
        });
    });
    QTimer safety;
    safety.setSingleShot(true);
    connect(&safety, &QTimer::timeout, qApp, &QCoreApplication::quit);
    safety.start(5000);
    QApplication::exec();
    QVERIFY(runningAfterExit);
    QVERIFY(safety.isActive());
}

void TestForm1::colourCommands_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("target");
    QTest::addColumn<ColourValue>("initial");
    QTest::addColumn<std::optional<ColourValue>>("answer");
    const std::optional<ColourValue> cancel;
    const std::optional<ColourValue> purple = 0x00800080;
    QTest::newRow("Command6 OK") << &Form1::Command6_Click << "page" << 0x0080C0FFu << purple;
    QTest::newRow("Command6 Cancel") << &Form1::Command6_Click << "page" << 0x0080C0FFu << cancel;
    QTest::newRow("Command7 OK") << &Form1::Command7_Click << "border" << 0x0000FF00u << purple;
    QTest::newRow("Command7 Cancel") << &Form1::Command7_Click << "border" << 0x0000FF00u << cancel;
    QTest::newRow("Command10 OK") << &Form1::Command10_Click << "table" << 0x0000FFFFu << purple;
    QTest::newRow("Command10 Cancel") << &Form1::Command10_Click << "table" << 0x0000FFFFu << cancel;
}

void TestForm1::colourCommands()
{
    QFETCH(Command, command);
    QFETCH(QString, target);
    QFETCH(ColourValue, initial);
    QFETCH(std::optional<ColourValue>, answer);
    FakePlatform fake;
    Form1 form(fake.platform());
    fake.dialogs.colourAnswers = {answer};
    (form.*command)();
    const PageLook look = form.document().style.look;
    const QHash<QString, ColourValue> colours = {
        {"page", look.pageBackground}, {"border", look.borderColour}, {"table", look.tableBackground}};
    QCOMPARE(fake.dialogs.coloursOffered, QList<ColourValue>{initial}); // opens on the current colour
    QCOMPARE(colours.value(target), answer.value_or(initial));
    // A second Cancel keeps what the first showing left.
    (form.*command)();
    QCOMPARE(fake.dialogs.coloursOffered.last(), answer.value_or(initial));
}

void TestForm1::fontCommands_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<bool>("title");
    QTest::addColumn<std::optional<FontChoice>>("answer");
    const FontChoice chosen{QStringLiteral("幼圆"), 18.0f, 0x000000FF};
    QTest::newRow("Command9 OK") << &Form1::Command9_Click << true << std::optional(chosen);
    QTest::newRow("Command9 Cancel") << &Form1::Command9_Click << true << std::optional<FontChoice>();
    QTest::newRow("Command11 OK") << &Form1::Command11_Click << false << std::optional(chosen);
    QTest::newRow("Command11 Cancel") << &Form1::Command11_Click << false << std::optional<FontChoice>();
}

void TestForm1::fontCommands()
{
    QFETCH(Command, command);
    QFETCH(bool, title);
    QFETCH(std::optional<FontChoice>, answer);
    FakePlatform fake;
    Form1 form(fake.platform());
    QWidget *target = title ? static_cast<QWidget *>(form.Text2) : form.Label3;
    const bool wasBold = target->font().bold();
    const FontChoice before{target->font().family(), float(target->font().pointSizeF()), ForeColor(target)};
    fake.dialogs.fontAnswers = {answer};
    (form.*command)();

    QCOMPARE(fake.dialogs.fontsOffered.size(), 1);
    QCOMPARE(fake.dialogs.fontsOffered.first().name, before.name);
    QCOMPARE(fake.dialogs.fontsOffered.first().size, before.size);
    QCOMPARE(fake.dialogs.fontsOffered.first().colour, before.colour);
    QVERIFY(fake.dialogs.fontColoursOffered.first());
    const FontChoice expected = answer.value_or(before);
    QCOMPARE(target->font().family(), expected.name);
    QCOMPARE(target->font().pointSizeF(), qreal(expected.size));
    QCOMPARE(ForeColor(target), expected.colour);
    QCOMPARE(target->font().bold(), wasBold);
}

void TestForm1::sharedDialogKeepsColoursApart()
{
    FakePlatform fake;
    Form1 form(fake.platform());
    fake.dialogs.colourAnswers = {0x0000FFFF};
    form.Command10_Click();
    // The cell font dialog opens on the cell colour, not on the table background just chosen,
    // and OK without touching the colour list keeps the cell colour.
    fake.dialogs.fontAnswers = {FontChoice{QStringLiteral("宋体"), 12.0f, 0x00C00000}};
    form.Command11_Click();
    QCOMPARE(fake.dialogs.fontsOffered.first().colour, ColourValue(0x00C00000));
    QCOMPARE(form.document().style.look.cellColour, ColourValue(0x00C00000));
    QCOMPARE(form.document().style.look.tableBackground, ColourValue(0x0000FFFF));
}

void TestForm1::textsFit_data()
{
    QTest::addColumn<Language>("language");
    QTest::newRow("Chinese") << Language::Chinese;
    QTest::newRow("English") << Language::English;
}

void TestForm1::textsFit()
{
    QFETCH(Language, language);
    const QLocale defaultLocale;
    const auto restoreLanguage = qScopeGuard([&] {
        qDeleteAll(qApp->findChildren<QTranslator *>());
        QLocale::setDefault(defaultLocale);
    });
    setUpApplicationIdentity(*qApp, language);
    FakePlatform fake;
    Form1 form(fake.platform());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QStringList clipped = clippedTexts(&form);
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join('\n')));
    // Texts are fitted in the fonts they are painted in, not in those the window started with.
    const QStringList narrowed = needlesslyNarrowedTexts(&form);
    QVERIFY2(narrowed.isEmpty(), qPrintable(narrowed.join('\n')));
    // No control inside a frame is painted over its title.
    for (QGroupBox *frame : {form.Frame1, form.Frame2, form.Frame3})
        QVERIFY2(coveredTitlePixels(frame) == 0, qPrintable(frame->title()));
    QVERIFY(PaintedWindow(&form).saveArtefact(QStringLiteral("form1-") + QTest::currentDataTag()));
}


// A point of each control's background, sampled from the shown window, against the design.
void TestForm1::paintsDesignColours()
{
    QTemporaryDir folder; // a short path: the directory and file lists leave rows empty
    const QString startDirectory = QDir::currentPath();
    const auto restoreDirectory = qScopeGuard([&] { QDir::setCurrent(startDirectory); }); // the browser moves it
    FakePlatform fake;
    Form1 form(fake.platform());
    form.Dir1->setPath(folder.path());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const PaintedWindow painted(&form);
    QVERIFY(painted.saveArtefact(QStringLiteral("form1")));
    const QColor frameGrey(0xC0, 0xC0, 0xC0);
    const QColor listGrey(0xE0, 0xE0, 0xE0);
    QStringList wrong = wrongColours(painted, {
        {"Frame1", form.Frame1, {-4, -4}, frameGrey},
        {"Frame2", form.Frame2, {-4, -4}, frameGrey},
        {"Frame3", form.Frame3, {-4, -4}, frameGrey},
        {"Label6", form.Label6, {-2, -2}, frameGrey},
        {"Label7", form.Label7, {-2, -2}, frameGrey},
        {"Check1", form.Check1, {-2, 1}, frameGrey},
        {"Drive1", form.Drive1, {-30, -6}, listGrey},
        {"Dir1", form.Dir1->viewport(), {-4, -4}, listGrey},
        {"File1", form.File1->viewport(), {-4, -4}, listGrey},
        {"List1", form.List1->viewport(), {-4, -4}, listGrey},
        {"Text1", form.Text1, {-5, -5}, Qt::white},
        {"Text2", form.Text2, {-5, -5}, QColor(0xFF, 0xC0, 0x80)},
        {"Label3", form.Label3, {-5, -5}, QColor(0xFF, 0xFF, 0x00)},
        {"Shape1", form.Shape1, {0, 10}, QColor(0x00, 0xFF, 0x00)},
    });

    // Label1 and Label2 are transparent: where they show no text, the banner and the window's
    // background picture show through, as with the labels hidden.
    const QList<QPair<QLabel *, QPoint>> transparent = {{form.Label1, {form.Label1->width() - 3, form.Label1->height() - 3}},
                                                        {form.Label2, {form.Label2->width() / 2, form.Label2->height() / 2}}};
    for (const auto &[label, point] : transparent)
        label->hide();
    const PaintedWindow withoutLabels(&form);
    for (const auto &[label, point] : transparent) {
        const QColor shown = painted.at(label, point);
        const QColor beneath = withoutLabels.at(label, point);
        if (shown != beneath)
            wrong << QStringLiteral("%1 paints %2 over %3").arg(label == form.Label1 ? "Label1" : "Label2", shown.name(), beneath.name());
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
}

// The separator line of the options frame runs beneath the title box, as on the design's
// platform: where they meet, the window shows the title box's edge just as it shows it with no
// line at all.
// The background, painted the quick way, is pixel for pixel the picture its plain drawing gives:
// a sky, a grid of one-pixel lines and a glow over the whole window.
void TestForm1::windowBackgroundIsItsPlainDrawing()
{
    QPixmap plain(505, 450);
    QPainter painter(&plain);
    QLinearGradient sky(0, 0, 0, 450);
    sky.setColorAt(0.0, QColor(0x2E, 0x4A, 0x62));
    sky.setColorAt(1.0, QColor(0x1B, 0x2B, 0x3A));
    painter.fillRect(plain.rect(), sky);
    painter.setPen(QColor(255, 255, 255, 14));
    for (int x = 0; x < 505; x += 24)
        painter.drawLine(x, 0, x, 450);
    for (int y = 0; y < 450; y += 24)
        painter.drawLine(0, y, 505, y);
    QRadialGradient glow(380, 90, 260);
    glow.setColorAt(0.0, QColor(255, 220, 160, 40));
    glow.setColorAt(1.0, QColor(255, 220, 160, 0));
    painter.fillRect(plain.rect(), glow);
    painter.end();
    QCOMPARE(Artwork::windowBackground().toImage(), plain.toImage());
}

void TestForm1::linesLieBeneathWindowedControls()
{
    FakePlatform fake;
    Form1 form(fake.platform());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QList<LineControl *> lines = form.Frame3->findChildren<LineControl *>();
    QCOMPARE(lines.size(), 2);
    const PaintedWindow painted(&form);
    for (LineControl *line : lines)
        line->hide();
    const PaintedWindow withoutLines(&form);
    const int bottom = form.Text2->height() - 1;
    for (int x = 6; x < form.Text2->width() - 6; x += 7) { // the rounded corners let more through
        const QColor shown = painted.at(form.Text2, QPoint(x, bottom));
        const QColor alone = withoutLines.at(form.Text2, QPoint(x, bottom));
        QVERIFY2(shown == alone, qPrintable(QStringLiteral("at %1 the window shows %2, without the line %3")
                                                .arg(x).arg(shown.name(), alone.name())));
    }
}

// The distinct colours painted inside a control, read from what its window last showed.
int coloursShownIn(const QImage &shown, const QWidget *window, const QWidget *control)
{
    const QRect area(control->mapTo(window, QPoint(0, 0)), control->size());
    QSet<QRgb> colours;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            colours.insert(shown.pixel(x, y));
    }
    return colours.size();
}

// Thumbnails of many large photos take a while: the window shows how far the job has come, its
// label, bar and Cancel painted and moving, and Cancel writes nothing.
void TestForm1::modernPageShowsItsProgress()
{
    QTemporaryDir folder;
    const ScopedEnvironment cacheHome("XDG_CACHE_HOME", QFile::encodeName(folder.filePath("cache"))); // no photo has a thumbnail yet
    QImage photo(2400, 1800, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y) {
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
    }
    QVERIFY(photo.save(folder.filePath("photo.png"))); // decoded whole: PNG cannot be read at a reduced size
    QStringList photos;
    for (int i = 0; i < 400; ++i) {
        photos.append(folder.filePath(QStringLiteral("photo-%1.png").arg(i)));
        QVERIFY(QFile::copy(folder.filePath("photo.png"), photos.last()));
    }
    FakePlatform fake;
    Form1 form(fake.platform());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.appendPaths(photos);
    form.CommonDialog1->FilterIndex = 3; // the modern page

    // Two looks at what the dialog's window shows, the second once the bar's percentage has moved
    // on (however slow the machine) and the dialog has had a tick to paint it, then a click on
    // Cancel.
    struct Look
    {
        QImage shown;
        int value;
        QList<int> partColours; // of the label, the bar and Cancel
    };
    QList<Look> looks;
    int ticksShown = 0; // the first look waits a tick after the dialog shows, for it to paint
    int ticksMoved = 0; // and the second a tick after the percentage changed
    QTimer look;
    look.setInterval(400);
    connect(&look, &QTimer::timeout, &form, [&] {
        QProgressDialog *dialog = form.findChild<QProgressDialog *>();
        if (!dialog || !dialog->isVisible() || ++ticksShown < 2 || looks.size() == 2)
            return;
        const auto percent = [dialog](int value) { return value * 100 / dialog->maximum(); };
        if (looks.size() == 1
            && (percent(dialog->value()) == percent(looks.constFirst().value) || ++ticksMoved < 2))
            return;
        const QImage shown = dialog->screen()->grabWindow(dialog->winId()).toImage();
        QList<int> partColours;
        for (const QWidget *part : {static_cast<QWidget *>(dialog->findChild<QLabel *>()),
                                    static_cast<QWidget *>(dialog->findChild<QProgressBar *>()),
                                    static_cast<QWidget *>(dialog->findChild<QPushButton *>())})
            partColours.append(coloursShownIn(shown, dialog, part));
        looks.append({shown, dialog->value(), partColours});
        if (looks.size() == 2)
            QTest::mouseClick(dialog->findChild<QPushButton *>(), Qt::LeftButton);
    });
    look.start();
    QString error;
    QVERIFY(!form.buldhtm(folder.filePath("page.html"), &error));
    look.stop();
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(!QFile::exists(folder.filePath("page.html")));

    QCOMPARE(looks.size(), 2);
    QVERIFY2(looks.at(1).value > looks.at(0).value, qPrintable(QStringLiteral("%1 then %2").arg(looks.at(0).value).arg(looks.at(1).value)));
    QVERIFY(looks.at(1).shown != looks.at(0).shown); // the bar moved
    for (const Look &seen : std::as_const(looks)) {
        for (const int colours : seen.partColours)
            QVERIFY2(colours > 2, qPrintable(QStringLiteral("label, bar, Cancel: %1").arg(colours)));
    }
}

QTEST_MAIN(TestForm1)
#include "tst_form1.moc"
