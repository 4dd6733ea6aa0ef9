#pragma once

#include "files/pathentries.h"
#include "page/pagedocument.h"

#include <QCommandLineOption>
#include <QCoreApplication>
#include <QCommandLineParser>
#include <QStringList>

#include <optional>

// The program's command line. Without --output it names files and folders that the window
// starts with, as if they were dropped on it; with --output it writes the page and exits,
// without a window or a display, starting from a page written before with --from-page; with
// --list it prints the entries of a page.
class CommandLine
{
    Q_DECLARE_TR_FUNCTIONS(CommandLine)

public:
    explicit CommandLine(const QStringList &arguments);

    bool opensWindow() const;
    QStringList windowPaths() const { return m_parser.positionalArguments(); }
    // The language named by --language, for the window and the command line alike; empty text
    // when none is named.
    QString languageName() const { return m_parser.value(m_language); }
    // Whether the window's paths go to the window open for the session (--join), as a file
    // manager's launches of one choice do.
    bool joinsWindow() const { return m_parser.isSet(m_join); }

    // Writes the page, or prints the help, the version or an error; returns the exit status:
    // 0 done, 1 the page could not be made, 2 the command line is wrong. Needs a QCoreApplication.
    int runWithoutWindow();

private:
    enum ExitStatus { Success = 0, Failure = 1, UsageError = 2 };

    // What is wrong with a command line that the parser refused.
    QString parseErrorText(const QString &lastArgument) const;
    // What is wrong with the values of the options that take one: a second value, or one not of
    // the option's kind; empty when nothing is.
    QString singleValueError() const;
    // What is wrong with a command line that has --list or -0; empty when nothing is.
    QString listUsageError() const;
    // Prints the entries of the --list page, one a line or each ended by a NUL byte with -0.
    int listPage() const;
    // The document of --from-page, or the window's start values without entries when it is not
    // given; nothing and an error when the page cannot be read.
    std::optional<PageDocument> startingPage(QString *error) const;
    // Changes the document's style, column text, links and format as the options say; their
    // values were checked when the command line was read.
    void applyOptions(PageDocument *document) const;
    // The start page's entries followed by the files named and listed, those of the start page
    // skipped; nothing and an error when a list cannot be read or there is nothing to link (each
    // input skipped is named on standard error). Each entry found is handed to onAdded.
    std::optional<QStringList> gatherEntries(const QStringList &start, const EntryGatherer::Added &onAdded,
                                             QString *error) const;
    // Reads an option's value, of its kind, into target when the option is given.
    template<typename Value>
    void applyValue(const QCommandLineOption &option, std::optional<Value> (*parse)(const QString &), Value *target) const;

    QCommandLineParser m_parser;
    QCommandLineOption m_output;
    QCommandLineOption m_fromFile;
    QCommandLineOption m_fromPage;
    QCommandLineOption m_list;
    QCommandLineOption m_nullSeparated;
    QCommandLineOption m_title;
    QCommandLineOption m_columns;
    QCommandLineOption m_fullNames;
    QCommandLineOption m_format;
    QCommandLineOption m_relative;
    QCommandLineOption m_absolute;
    QCommandLineOption m_pageColour;
    QCommandLineOption m_titleColour;
    QCommandLineOption m_tableColour;
    QCommandLineOption m_borderColour;
    QCommandLineOption m_cellColour;
    QCommandLineOption m_titleFont;
    QCommandLineOption m_cellFont;
    QCommandLineOption m_help;
    QCommandLineOption m_version;
    QCommandLineOption m_language;
    QCommandLineOption m_join;
    QString m_usageError;
};
