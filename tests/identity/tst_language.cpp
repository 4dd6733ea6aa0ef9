/*
 * Checks that the program picks its interface language from the command line, LISTWEAVE_LANGUAGE
 * and the locale variables, and that everything it then shows is in that language alone. The
 * language choice is tested directly through languageOfLocale and chosenLanguage. The window, its
 * dialogs and their messages are driven through a FakePlatform, and the command line runs as a
 * child process whose output is read back. Every gathered text goes through faults: in English it
 * looks for Chinese characters, in Chinese for English words once names and user-given text are
 * removed. withLocale sets each case's environment and undoes it when its result goes out of
 * scope.
 */
#include "dialogs/finish.h"
#include "dialogs/frmabout.h"
#include "identity/applicationidentity.h"
#include "identity/language.h"
#include "mainwindow/form1.h"
#include "controls/listcontrol.h"
#include "platform/fakeplatform.h"
#include "scopedenvironment.h"
#include "selection/filelist.h"

#include <QAbstractButton>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

// Lets Language sit in QTest data columns and be read back with QFETCH.
Q_DECLARE_METATYPE(Language)
using LocaleValues = QHash<QByteArray, QByteArray>;

// The interface speaks one language at a time: English leaves no Chinese, Chinese no English.
class TestLanguage : public QObject
{
    Q_OBJECT

private slots:
    void languageOfLocale_data();
    void languageOfLocale();
    void chosenLanguage_data();
    void chosenLanguage();
    void windowSpeaksOneLanguage_data();
    void windowSpeaksOneLanguage();
    void commandLineSpeaksOneLanguage_data();
    void commandLineSpeaksOneLanguage();
};

namespace {

// Every variable that may take part in the choice. Both withLocale and the child process
// environment clear all of them, so nothing from the test's own environment leaks into a case.
const char *const localeVariables[] = {"LC_ALL", "LC_MESSAGES", "LC_TIME", "LANG", "LANGUAGE", "LISTWEAVE_LANGUAGE"};

// Sets the locale variables for one case, each to its value or unset, until the value it gives goes.
ScopedEnvironment withLocale(const LocaleValues &values)
{
    ScopedEnvironment environment;
    for (const char *name : localeVariables) {
        // A variable missing from values is unset rather than left alone, so every case starts
        // from the same state.
        if (values.contains(name))
            environment.set(name, values.value(name));
        else
            environment.unset(name);
    }
    return environment;
}

// Names stay as they are in every language: the design's font faces.
QString withoutNames(QString text)
{
    // These face names are written in Chinese in both languages, so without removing them every
    // English text naming a font would fail.
    for (const char *face : {"楷体_GB2312", "宋体", "幼圆"})
        text.remove(QString::fromUtf8(face));
    return text;
}

// Chinese characters and punctuation; the ideographic space is only a space.
const QRegularExpression chineseCharacters(QStringLiteral("[\\x{3001}-\\x{303F}\\x{4E00}-\\x{9FFF}\\x{FF00}-\\x{FFEF}]+"));

// English words in a Chinese text. Names, option syntax, what the user gave (quoted names and
// values, paths) and the page's own keywords are not words of the interface.
QStringList englishWords(const QString &text)
{
    // Removes parts that are not interface words: text inside Chinese quotes, long options,
    // all-caps tokens such as LC_ALL or LISTWEAVE_LANGUAGE, URLs, mail addresses and paths
    // starting with a slash. For example, "--columns=0" leaves only "=0", which has no letters.
    static const QRegularExpression notWords(QStringLiteral(
        "“[^”]*”|--[a-z-]+|\\b[A-Z][A-Z0-9_|,#]*\\b|[a-z]+://\\S+|\\S+@\\S+|/[^\\s“”]+"));
    // Allowed words, compared in lower case: the program's names, language codes, option values
    // and page keywords, which stay English in a Chinese text.
    static const QStringList names = {QStringLiteral("listweave"), QStringLiteral("vantro"), QStringLiteral("html"),
                                      QStringLiteral("htm"), QStringLiteral("form2"), QStringLiteral("zh"),
                                      QStringLiteral("en"), QStringLiteral("true"), QStringLiteral("false"),
                                      QStringLiteral("auto"), QStringLiteral("relative"), QStringLiteral("absolute"),
                                      QStringLiteral("face"), QStringLiteral("size"), QStringLiteral("modern"), QStringLiteral("classic"),
                                      QStringLiteral("json")};
    QString rest = withoutNames(text);
    rest.remove(notWords);
    QStringList words;
    // Only runs of two or more characters starting with a letter count, so single letters such as
    // the "o" left from "-o" are never counted.
    static const QRegularExpression word(QStringLiteral("[A-Za-z][A-Za-z0-9]+"));
    for (const QRegularExpressionMatch &match : word.globalMatch(rest)) {
        if (!names.contains(match.captured().toLower()))
            words << match.captured();
    }
    return words;
}

// What is wrong with texts for language: the Chinese left in English, the English in Chinese.
QStringList faults(const QStringList &texts, Language language)
{
    QStringList found;
    for (const QString &text : texts) {
        // An empty text passes in either language. In English it fails on any Chinese character
        // that remains after the font names; in Chinese it fails on any word englishWords returns.
        const bool wrong = language == Language::English ? withoutNames(text).contains(chineseCharacters)
                                                         : !englishWords(text).isEmpty();
        if (wrong)
            found << text;
    }
    return found;
}

// Every text a window shows or tells a screen reader.
QStringList textsOf(QWidget *window)
{
    // findChildren leaves out the window itself, so it is prepended to gather its own tooltip and
    // accessible texts as well.
    QStringList texts{window->windowTitle()};
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    widgets.prepend(window);
    for (QWidget *widget : std::as_const(widgets)) {
        texts << widget->toolTip() << widget->accessibleName() << widget->accessibleDescription();
        // Each widget adds at most one kind of shown text; other widget types add only their
        // tooltip and accessible texts.
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            texts << button->text();
        else if (auto *label = qobject_cast<QLabel *>(widget))
            texts << label->text();
        else if (auto *box = qobject_cast<QGroupBox *>(widget))
            texts << box->title();
        else if (auto *field = qobject_cast<QLineEdit *>(widget))
            texts << field->text();
    }
    // Empty strings would pass anyway; dropping them keeps the failure list to real texts.
    texts.removeAll(QString());
    return texts;
}

} // namespace

void TestLanguage::languageOfLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<Language>("language");
    QTest::newRow("Chinese of China") << "zh_CN.UTF-8" << Language::Chinese;
    QTest::newRow("Chinese of Taiwan is Chinese too") << "zh_TW.UTF-8" << Language::Chinese;
    QTest::newRow("C is the design's") << "C" << Language::Chinese;
    QTest::newRow("C.UTF-8 is C") << "C.UTF-8" << Language::Chinese;
    QTest::newRow("POSIX is C") << "POSIX" << Language::Chinese;
    QTest::newRow("English") << "en_US.UTF-8" << Language::English;
    QTest::newRow("any other language gets English") << "de_DE.UTF-8" << Language::English;
    // The name starts with "C" but is Catalan, so it must not be read as the C locale.
    QTest::newRow("a C-like name that is not C") << "ca_ES.UTF-8" << Language::English;
}

void TestLanguage::languageOfLocale()
{
    QFETCH(QString, locale);
    QFETCH(Language, language);
    QCOMPARE(::languageOfLocale(locale), language);
}

void TestLanguage::chosenLanguage_data()
{
    using Values = LocaleValues;
    QTest::addColumn<Values>("environment");
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<Language>("language");
    // With every variable unset the locale counts as C, which maps to Chinese.
    QTest::newRow("nothing set is C") << Values{} << QString() << Language::Chinese;
    QTest::newRow("LANG") << Values{{"LANG", "en_GB.UTF-8"}} << QString() << Language::English;
    QTest::newRow("LC_MESSAGES before LANG") << Values{{"LANG", "en_GB.UTF-8"}, {"LC_MESSAGES", "zh_CN.UTF-8"}}
                                             << QString() << Language::Chinese;
    // LC_ALL=C wins over LC_MESSAGES in English, so the order is LC_ALL, then LC_MESSAGES, then
    // LANG.
    QTest::newRow("LC_ALL before all") << Values{{"LC_ALL", "C"}, {"LC_MESSAGES", "en_GB.UTF-8"}} << QString()
                                       << Language::Chinese;
    QTest::newRow("LISTWEAVE_LANGUAGE before the locale")
        << Values{{"LANG", "zh_CN.UTF-8"}, {"LISTWEAVE_LANGUAGE", "en"}} << QString() << Language::English;
    // An unrecognised value falls through to LANG instead of forcing a language.
    QTest::newRow("an unknown LISTWEAVE_LANGUAGE is ignored")
        << Values{{"LANG", "en_US.UTF-8"}, {"LISTWEAVE_LANGUAGE", "klingon"}} << QString() << Language::English;
    // The command-line value "zh_CN" beats both LC_ALL and LISTWEAVE_LANGUAGE set to English.
    QTest::newRow("--language before everything")
        << Values{{"LC_ALL", "en_US.UTF-8"}, {"LISTWEAVE_LANGUAGE", "en"}} << "zh_CN" << Language::Chinese;
}

void TestLanguage::chosenLanguage()
{
    QFETCH(LocaleValues, environment);
    QFETCH(QString, commandLine);
    QFETCH(Language, language);
    // The environment stays set until restore is destroyed at the end of this function.
    const auto restore = withLocale(environment);
    QCOMPARE(::chosenLanguage(commandLine), language);
}

void TestLanguage::windowSpeaksOneLanguage_data()
{
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<Language>("language");
    QTest::newRow("English locale") << QByteArray("en_US.UTF-8") << Language::English;
    QTest::newRow("Chinese locale") << QByteArray("zh_CN.UTF-8") << Language::Chinese;
    QTest::newRow("C locale") << QByteArray("C") << Language::Chinese;
}

// The window and its dialogs as the program starts them under the locale: captions, tooltips,
// accessible names, hints, messages, the Save As request; and Qt's own texts and dates.
void TestLanguage::windowSpeaksOneLanguage()
{
    QFETCH(QByteArray, locale);
    QFETCH(Language, language);
    const auto restoreEnvironment = withLocale({{"LANG", locale}});
    // The default locale is captured before setUpApplicationIdentity changes it. The guard then
    // deletes the installed translators and resets the default, so the next row starts
    // untranslated.
    const QLocale defaultLocale;
    const auto restoreLanguage = qScopeGuard([&] {
        qDeleteAll(qApp->findChildren<QTranslator *>());
        QLocale::setDefault(defaultLocale);
    });
    // With no argument the choice comes only from the environment set above.
    QCOMPARE(::chosenLanguage(), language);
    setUpApplicationIdentity(*qApp, language);

    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("a.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    FakePlatform fake;
    // The one queued Save As answer is empty, which gives the message when Command2 runs below.
    fake.dialogs.saveAnswers.push_back(QString());
    // With no browser, Command1 on the completion dialog gives a message instead of opening the
    // page.
    fake.browser.available = false;
    Form1 form(fake.platform());
    QStringList texts;
    // Selecting the single file a.txt in File1 puts a hint into Label2, which is gathered next.
    QVERIFY(form.File1->setPath(folder.path()));
    form.Command4_Click(); // nothing chosen: a message
    form.File1->setListIndex(0);
    form.File1_Click();
    texts << form.Label2->text();
    // One existing file and one missing path, so Label2 shows what appending them produced.
    form.appendPaths({file.fileName(), folder.filePath(QStringLiteral("missing"))});
    texts << form.Label2->text();
    form.List1->setListIndex(0);
    form.List1_Click();
    texts << form.Label2->text();
    form.Text1->setText(QStringLiteral("100")); // out of range: a message
    form.Command2_Click();                      // Save As answered with no name: a message
    texts << textsOf(&form);
    for (const SaveRequest &request : std::as_const(fake.dialogs.saveRequests)) {
        texts << request.title;
        for (const auto &filter : request.filters)
            texts << filter.first;
    }
    // The fixed page path starts with a slash, so notWords removes it wherever a message quotes
    // it.
    finish completion(fake.browser, fake.messages, [] { return QStringLiteral("/nowhere/index.htm"); });
    texts << textsOf(&completion);
    completion.Command1_Click(); // no browser: a message
    form.Command8_Click();
    QVERIFY(form.aboutBox());
    texts << textsOf(form.aboutBox());
    form.aboutBox()->Label3_Click(); // no mail program: a message
    for (const FakeMessages::Shown &message : std::as_const(fake.messages.shown))
        texts << message.text << message.title;
    // At least one message comes from each of the five actions marked above as giving one, so a
    // silent action would fail here.
    QVERIFY(fake.messages.shown.size() >= 5);

    // Qt's own dialogs and the dates in them.
    texts << QCoreApplication::translate("QFileDialog", "Save As")
          << QCoreApplication::translate("QFileSystemModel", "Date Modified")
          << QLocale().toString(QDate(2026, 12, 13), QLocale::LongFormat);
    const QStringList wrong = faults(texts, language);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    // Confirms that Qt's own Chinese translation was actually loaded, not just that no English was
    // found.
    if (language == Language::Chinese)
        QVERIFY(QCoreApplication::translate("QFileDialog", "Save As").contains(chineseCharacters));
}

void TestLanguage::commandLineSpeaksOneLanguage_data()
{
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QByteArray>("forced");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Language>("language");
    const QStringList help{QStringLiteral("--help")};
    const QStringList unknown{QStringLiteral("--colour")};
    const QStringList badColumns{QStringLiteral("-o"), QStringLiteral("x.htm"), QStringLiteral("--columns=0")};
    // A path that does not exist, so the program has nothing to link and prints an error.
    const QStringList nothingToLink{QStringLiteral("-o"), QStringLiteral("x.htm"), QStringLiteral("/nowhere/at/all")};
    QTest::newRow("help, English locale") << QByteArray("en_US.UTF-8") << QByteArray() << help << Language::English;
    QTest::newRow("help, Chinese locale") << QByteArray("zh_CN.UTF-8") << QByteArray() << help << Language::Chinese;
    QTest::newRow("help, C locale") << QByteArray("C") << QByteArray() << help << Language::Chinese;
    QTest::newRow("unknown option, English") << QByteArray("en_US.UTF-8") << QByteArray() << unknown << Language::English;
    QTest::newRow("unknown option, C") << QByteArray("C") << QByteArray() << unknown << Language::Chinese;
    // German falls back to English, as languageOfLocale maps it.
    QTest::newRow("bad columns, English") << QByteArray("de_DE.UTF-8") << QByteArray() << badColumns << Language::English;
    QTest::newRow("nothing to link, English") << QByteArray("en_US.UTF-8") << QByteArray() << nothingToLink
                                              << Language::English;
    QTest::newRow("nothing to link, Chinese") << QByteArray("zh_CN.UTF-8") << QByteArray() << nothingToLink
                                              << Language::Chinese;
    QTest::newRow("LISTWEAVE_LANGUAGE forces English")
        << QByteArray("zh_CN.UTF-8") << QByteArray("en") << help << Language::English;
    // LISTWEAVE_LANGUAGE asks for English, but the --language option on the command line wins.
    QTest::newRow("--language forces Chinese") << QByteArray("en_US.UTF-8") << QByteArray("en")
                                               << QStringList{QStringLiteral("--language=zh"), QStringLiteral("--help")}
                                               << Language::Chinese;
}

// Help and errors, printed by the program as a user runs it.
void TestLanguage::commandLineSpeaksOneLanguage()
{
    QFETCH(QByteArray, locale);
    QFETCH(QByteArray, forced);
    QFETCH(QStringList, arguments);
    QFETCH(Language, language);
    QTemporaryDir folder;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removes every inherited locale variable, so only LANG and the forced value decide the
    // language.
    for (const char *name : localeVariables)
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("LANG"), QString::fromLatin1(locale));
    if (!forced.isEmpty())
        environment.insert(QStringLiteral("LISTWEAVE_LANGUAGE"), QString::fromLatin1(forced));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder.path());
    process.start(QStringLiteral(LISTWEAVE_EXECUTABLE), arguments);
    QVERIFY(process.waitForFinished(30000));
    // The locale's own encoding is UTF-8 or, for C, whatever Qt makes of it: both read as UTF-8.
    QString output = QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
    // Empty output would pass faults without checking anything, so something must be printed.
    QVERIFY(!output.trimmed().isEmpty());
    // The full executable path may contain words that are not the interface's, while the short
    // name is among the allowed names.
    output.replace(QStringLiteral(LISTWEAVE_EXECUTABLE), QStringLiteral("listweave")); // the usage line names the program
    // Judging each non-empty line on its own makes the failure message list exactly the offending
    // lines.
    const QStringList lines = output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QStringList wrong = faults(lines, language);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
