#include "commandline.h"

#include "page/columnnumber.h"
#include "system/filenamebytes.h"
#include "system/largeheap.h"
#include "page/pagereader.h"
#include "saving/pagesaving.h"
#include "fontvalue.h"
#include "pathlist.h"
#include "console.h"
#include "files/pathentries.h"
#include "identity/language.h"
#include "identity/messagetext.h"
#include "identity/messages.h"
#include "thumbnails/desktopthumbnailers.h"

#include <QCoreApplication>
#include <QFile>

#include <atomic>
#include <cstdio>

namespace {

// Says message on standard error in one line, whatever a name in it holds: a line break, a
// terminal's escape or another control character shows as the replacement character.
void say(const QString &message)
{
    printLine(stderr, withControlsShown(message));
}

int fail(int status, const QString &message)
{
    say(QStringLiteral("listweave: %1").arg(message));
    return status;
}

// An option's value as text: bytes of an argument that are not UTF-8 show as the replacement
// character, as they do in captions.
QString textOf(const QString &argument)
{
    return QString::fromUtf8(encodeFileName(argument));
}

// The page format that --format names.
std::optional<PageFormat> pageFormatNamed(const QString &name)
{
    if (name == QLatin1String("classic"))
        return PageFormat::Classic;
    if (name == QLatin1String("modern"))
        return PageFormat::Modern;
    return std::nullopt;
}

// An option's name as it is typed: one letter after a dash, a longer name after two.
QString typedOption(const QString &name)
{
    return (name.size() == 1 ? QLatin1String("-") : QLatin1String("--")) + name;
}

QString reasonText(GatheredEntries::SkipReason reason)
{
    return reason == GatheredEntries::SkipReason::NotLocal ? CommandLine::tr("不是本机文件")
                                                           : CommandLine::tr("不存在或无法读取");
}

// Shows how far the modern page's gathering of details has come, on standard error when that is a
// terminal, one line written over; a script's output stays clean. It is shown only once the
// folders are walked, so that what the walk says stands on lines of its own.
class ProgressOnTerminal
{
public:
    // Nothing when standard error is no terminal.
    EntryDetailsGatherer::Progress progress()
    {
        if (!isTerminal(stderr))
            return {};
        return [this](qsizetype done, qsizetype total) {
            if (!m_showing)
                return;
            printText(stderr, QLatin1Char('\r') + CommandLine::tr("正在读取文件信息 %1/%2").arg(done).arg(total));
            m_shown = true;
        };
    }

    void show() { m_showing = true; }

    // Ends the line once the gathering is over, before anything else is said.
    void end()
    {
        if (m_shown.exchange(false))
            printLine(stderr, QString());
    }

private:
    std::atomic<bool> m_showing = false;
    std::atomic<bool> m_shown = false;
};

// Names every input that could not be added, and counts them once there are more than a few.
// Files already in the list are not lost, so they go unsaid: a folder named beside its own files
// repeats them all.
void reportSkipped(const QList<GatheredEntries::Skipped> &skipped)
{
    constexpr qsizetype few = 3;
    qsizetype lost = 0;
    for (const GatheredEntries::Skipped &input : skipped) {
        if (input.reason == GatheredEntries::SkipReason::AlreadyListed)
            continue;
        say(CommandLine::tr("listweave: 跳过“%1”：%2").arg(textOf(input.input), reasonText(input.reason)));
        ++lost;
    }
    if (lost > few)
        say(CommandLine::tr("listweave: 共有 %1 项无法加入").arg(lost));
}

// Names every entry of a modern page that is gone or cannot be read; the page is written all the
// same, their cards marked.
void reportUnusable(const QList<UnusableEntry> &unusable)
{
    for (const UnusableEntry &entry : unusable) {
        const QString text = entry.presence == EntryDetails::Presence::Missing ? CommandLine::tr("listweave: “%1”不存在")
                                                                              : CommandLine::tr("listweave: 无法读取“%1”");
        say(text.arg(textOf(entry.path)));
    }
}

// Adds the paths of a list file ("-": standard input) to gatherer a batch at a time, so that a
// list of any length is never held whole; inputs counts the paths read.
bool readList(const QString &listName, EntryGatherer &gatherer, qsizetype *inputs, QString *error)
{
    const bool standardInput = listName == QLatin1String("-");
    QFile list(standardInput ? QString() : listName);
    // Standard input by its descriptor: read through a FILE, a line stops at its first NUL byte.
    const bool opened = standardInput ? list.open(STDIN_FILENO, QIODevice::ReadOnly) : list.open(QIODevice::ReadOnly);
    if (!opened) {
        *error = CommandLine::tr("无法读取列表文件“%1”：%2").arg(listName, list.errorString());
        return false;
    }
    // Large batches: the paths of one folder in a batch are looked up with one reading of it.
    constexpr qsizetype batchSize = 1 << 16;
    // From this many paths on, the heap grows in large steps. Measured for 100,000 entries, the
    // median of 11 runs taken in turn with a build that never calls it: 600 against 1072 ms in one
    // folder, 346 against 577 ms in 100 folders of 1,000 (minor faults 2,400 against 12,300 and
    // 8,800), for 3 to 5 MB more peak memory. At 10,000 entries and below the two take the same
    // time, so a small page leaves malloc as it is.
    constexpr qsizetype largeList = 10000;
    PathListReader reader(list);
    QStringList batch;
    QString path;
    for (;;) {
        const PathListReader::Status status = reader.next(&path);
        if (status == PathListReader::Status::Path) {
            batch.append(path);
            if (++*inputs == largeList)
                growHeapInLargeSteps();
            if (batch.size() < batchSize)
                continue;
        }
        gatherer.addPaths(batch);
        batch.clear();
        switch (status) {
        case PathListReader::Status::Path:
            continue;
        case PathListReader::Status::End:
            return true;
        case PathListReader::Status::LineTooLong:
            *error = CommandLine::tr("列表文件“%1”第 %2 行太长，不是路径").arg(listName).arg(reader.lineNumber());
            return false;
        case PathListReader::Status::ReadError:
            break;
        }
        *error = CommandLine::tr("无法读取列表文件“%1”：%2").arg(listName, list.errorString());
        return false;
    }
}

} // namespace

CommandLine::CommandLine(const QStringList &arguments)
    : m_output({QStringLiteral("o"), QStringLiteral("output")},
               tr("把网页写入 PAGE 后退出，不打开窗口"), QStringLiteral("PAGE"))
    , m_fromFile(QCommandLineOption(QStringLiteral("from-file"),
                             tr("从 LIST 读取文件与文件夹，每行一个（- 为标准输入）"), QStringLiteral("LIST")))
    , m_fromPage(QCommandLineOption(QStringLiteral("from-page"),
                                    tr("以 Listweave 生成的网页 PAGE 的文件与样式为起点，选项与所列文件在其上更改、追加"),
                                    QStringLiteral("PAGE")))
    , m_list(QCommandLineOption(QStringLiteral("list"), tr("列出网页 PAGE 所链接的文件，每行一个路径，然后退出"),
                                QStringLiteral("PAGE")))
    , m_nullSeparated({QStringLiteral("0"), QStringLiteral("null")},
                      tr("与 --list 一起：每个路径之后是 NUL 字节而非换行，供含换行的文件名使用"))
    , m_title(QCommandLineOption(QStringLiteral("title"), tr("网页标题"), QStringLiteral("TEXT")))
    , m_columns(QCommandLineOption(QStringLiteral("columns"), tr("表格列数，1 至 99（默认 2）"), QStringLiteral("TEXT")))
    , m_fullNames(QStringLiteral("full-names"), tr("超链接显示完整路径，而非精减形式"))
    , m_format(QCommandLineOption(QStringLiteral("format"),
                                  tr("网页格式：classic 为传统表格网页（默认），modern 为带缩略图、文件信息与搜索的现代网页"),
                                  QStringLiteral("FORMAT")))
    , m_relative(QStringLiteral("relative"), tr("超链接写成相对于网页所在文件夹的路径"))
    , m_absolute(QStringLiteral("absolute"), tr("超链接一律写成完整路径（现代网页默认只对网页所在文件夹之外的文件如此）"))
    , m_pageColour(QCommandLineOption(QStringLiteral("page-colour"), tr("网页背景色，如 #FFC080"), QStringLiteral("#RRGGBB")))
    , m_titleColour(QCommandLineOption(QStringLiteral("title-colour"), tr("标题颜色"), QStringLiteral("#RRGGBB")))
    , m_tableColour(QCommandLineOption(QStringLiteral("table-colour"), tr("表格背景色"), QStringLiteral("#RRGGBB")))
    , m_borderColour(QCommandLineOption(QStringLiteral("border-colour"), tr("表格边框颜色"), QStringLiteral("#RRGGBB")))
    , m_cellColour(QCommandLineOption(QStringLiteral("cell-colour"), tr("表格文字颜色"), QStringLiteral("#RRGGBB")))
    , m_titleFont(QCommandLineOption(QStringLiteral("title-font"), tr("标题字体与字号，如 楷体_GB2312,26.25"), QStringLiteral("FACE,SIZE")))
    , m_cellFont(QCommandLineOption(QStringLiteral("cell-font"), tr("表格文字字体与字号，如 宋体,14.25"), QStringLiteral("FACE,SIZE")))
    , m_help({QStringLiteral("h"), QStringLiteral("help")}, tr("显示本帮助"))
    , m_version({QStringLiteral("v"), QStringLiteral("version")}, tr("显示版本"))
    , m_language(QStringLiteral("language"), tr("界面语言：zh（中文）或 en（英文）；默认随系统区域设置"),
                 QStringLiteral("LANG"))
    , m_join(QStringLiteral("join"), tr("把所列文件交给本会话中以 --join 打开的窗口；没有这样的窗口时打开一个（供文件管理器使用）"))
{
    m_parser.setApplicationDescription(
        tr("把分散在不同文件夹中的文件归纳为一个超链接网页。\n"
           "不带 --output 时打开窗口，并把所列文件加入“已选定文件”；\n"
           "只列出一个 Listweave 生成的网页时，可选择打开它继续编辑。"));
    // Qt's own help and version options describe themselves in English only; these speak the chosen language.
    m_parser.addOptions({m_help, m_version, m_output, m_fromFile, m_fromPage, m_list, m_nullSeparated, m_format, m_title,
                         m_columns, m_fullNames, m_relative, m_absolute, m_pageColour, m_titleColour, m_tableColour,
                         m_borderColour, m_cellColour, m_titleFont, m_cellFont, m_language, m_join});
    m_parser.addPositionalArgument(QStringLiteral("FILE|FOLDER"), tr("要链接的文件；文件夹表示其中的文件"),
                                   QStringLiteral("[FILE|FOLDER...]"));
    if (!m_parser.parse(arguments)) {
        m_usageError = parseErrorText(arguments.constLast());
        return;
    }
    m_usageError = singleValueError();
    // Once every value is right, help and the version are given whatever else is asked for.
    if (!m_usageError.isEmpty() || m_parser.isSet(m_help) || m_parser.isSet(m_version))
        return;
    if (m_parser.isSet(m_list) || m_parser.isSet(m_nullSeparated)) {
        m_usageError = listUsageError();
        return;
    }
    if (m_parser.isSet(m_output)) {
        if (m_parser.value(m_output).isEmpty())
            m_usageError = tr("选项 --output 的网页文件名为空");
        else if (m_parser.isSet(m_relative) && m_parser.isSet(m_absolute))
            m_usageError = tr("--relative 与 --absolute 只能选一个");
        else if (m_parser.isSet(m_join))
            m_usageError = tr("选项 --join 只用于窗口，不能与 --output 一起使用");
        return;
    }
    // The page's options mean nothing to the window.
    for (const QString &name : m_parser.optionNames()) {
        if (!m_help.names().contains(name) && !m_version.names().contains(name) && !m_language.names().contains(name)
            && !m_join.names().contains(name)) {
            m_usageError = tr("选项 %1 只能与 --output 一起使用").arg(typedOption(name));
            return;
        }
    }
}

template<typename Value>
void CommandLine::applyValue(const QCommandLineOption &option, std::optional<Value> (*parse)(const QString &),
                             Value *target) const
{
    if (m_parser.isSet(option))
        *target = *parse(textOf(m_parser.value(option))); // of its kind since the command line was read
}

QString CommandLine::parseErrorText(const QString &lastArgument) const
{
    if (!m_parser.unknownOptionNames().isEmpty())
        return tr("未知选项 %1").arg(textOf(typedOption(m_parser.unknownOptionNames().constFirst())));
    // The parser's other complaint: an option that takes a value is the last argument, as the
    // argument after it would be its value.
    if (lastArgument.startsWith(QLatin1Char('-')))
        return tr("选项 %1 缺少值").arg(textOf(lastArgument));
    return tr("命令行有误：%1").arg(m_parser.errorText());
}

QString CommandLine::singleValueError() const
{
    // What is wrong with an option's value, given as text: empty when nothing is.
    using Fault = QString (*)(const QString &option, const QString &value);
    const Fault colourFault = [](const QString &option, const QString &value) {
        return parseHtmlColour(value) ? QString() : tr("--%1 的值“%2”不是 #RRGGBB 形式的颜色").arg(option, value);
    };
    const Fault fontFault = [](const QString &option, const QString &value) {
        switch (fontValueFault(value)) {
        case FontValueFault::None:
            return QString();
        case FontValueFault::NotFaceAndSize:
            return tr("--%1 的值“%2”不是“字体名,字号”形式").arg(option, value);
        case FontValueFault::SizeNotANumber:
            return tr("--%1 的值“%2”中的字号不是 14.25 这样的数").arg(option, value);
        case FontValueFault::SizeOutOfRange:
            break;
        }
        return tr("--%1 的值“%2”中的字号不在 %3 至 %4 之间").arg(option, value).arg(smallestFontSize).arg(largestFontSize);
    };
    struct SingleValued
    {
        const QCommandLineOption &option;
        Fault fault = nullptr; // set for an option whose value is of a kind
    };
    const SingleValued options[] = {
        {m_output}, {m_fromPage}, {m_list}, {m_title},
        {m_columns, [](const QString &, const QString &value) {
             return !value.isEmpty() && judgeColumnText(value) == ColumnTextVerdict::Accept
                        ? QString()
                        : tr("表格列数“%1”无效：请输入1至99的整数").arg(value);
         }},
        {m_pageColour, colourFault}, {m_titleColour, colourFault}, {m_tableColour, colourFault},
        {m_borderColour, colourFault}, {m_cellColour, colourFault}, {m_titleFont, fontFault}, {m_cellFont, fontFault},
        {m_format, [](const QString &, const QString &value) {
             return pageFormatNamed(value) ? QString() : tr("--format 的值“%1”不是 classic 或 modern").arg(value);
         }},
        {m_language, [](const QString &, const QString &value) {
             return languageNamed(value) ? QString() : tr("未知的界面语言“%1”：请用 zh 或 en").arg(value);
         }},
    };
    for (const SingleValued &single : options) {
        const QStringList values = m_parser.values(single.option);
        const QString name = single.option.names().constLast();
        if (values.size() > 1)
            return tr("选项 --%1 只能给出一次").arg(name);
        if (single.fault && !values.isEmpty()) {
            const QString fault = single.fault(name, textOf(values.constFirst()));
            if (!fault.isEmpty())
                return fault;
        }
    }
    return {};
}

bool CommandLine::opensWindow() const
{
    return m_usageError.isEmpty() && !m_parser.isSet(m_output) && !m_parser.isSet(m_list) && !m_parser.isSet(m_help)
           && !m_parser.isSet(m_version);
}

int CommandLine::runWithoutWindow()
{
    if (!m_usageError.isEmpty())
        return fail(UsageError, tr("%1（用 --help 查看用法）").arg(m_usageError));
    if (m_parser.isSet(m_help)) {
        printLine(stdout, m_parser.helpText());
        return Success;
    }
    if (m_parser.isSet(m_version)) {
        printLine(stdout, QCoreApplication::applicationName() + QLatin1Char(' ')
                              + QCoreApplication::applicationVersion());
        return Success;
    }
    // Before any worker starts: a worker's heap is then made whole, and grows without a system call.
    makeThreadHeapsWhole();
    if (m_parser.isSet(m_list))
        return listPage();
    QString error;
    std::optional<PageDocument> document = startingPage(&error);
    if (!document)
        return fail(Failure, error);
    applyOptions(&*document);
    // The modern page's details of the entries found are gathered on the other cores while the
    // folders are walked.
    ProgressOnTerminal terminal;
    std::atomic<bool> stop = false;
    EntryDetailsGatherer gathering({}, &stop, terminal.progress());
    // Once the page is written, or it cannot be, what is still being gathered is let go, and the
    // progress line ends before anything else is said.
    const auto stopGathering = [&] {
        stop = true;
        gathering.take();
        terminal.end();
        if (DesktopThumbnailers::takeSandboxNotice())
            printLine(stderr, QStringLiteral("listweave: ") + Message::sandboxUnavailable());
    };
    EntryGatherer::Added gather;
    if (document->format == PageFormat::Modern) {
        gathering.add(document->entries);
        gather = [&gathering](const QStringList &entries) { gathering.add(entries); };
    }
    std::optional<QStringList> entries = gatherEntries(document->entries, gather, &error);
    if (!entries) {
        stopGathering();
        return fail(Failure, error);
    }
    document->entries = std::move(*entries);
    terminal.show();
    QList<UnusableEntry> unusable;
    const SaveOutcome outcome = writePage(m_parser.value(m_output), *document, gathering, &error, &unusable);
    stopGathering();
    reportUnusable(unusable);
    return outcome == SaveOutcome::Written ? Success : fail(Failure, error);
}

QString CommandLine::listUsageError() const
{
    if (!m_parser.isSet(m_list))
        return tr("选项 -0 只能与 --list 一起使用");
    for (const QString &name : m_parser.optionNames()) {
        if (!m_list.names().contains(name) && !m_nullSeparated.names().contains(name))
            return tr("选项 %1 不能与 --list 一起使用").arg(typedOption(name));
    }
    if (!m_parser.positionalArguments().isEmpty())
        return tr("--list 只列出一个网页，不接受其他文件");
    return {};
}

int CommandLine::listPage() const
{
    QString error;
    const std::optional<PageDocument> page = readPageFile(m_parser.value(m_list), &error);
    if (!page)
        return fail(Failure, error);
    const char end = m_parser.isSet(m_nullSeparated) ? '\0' : '\n';
    QByteArray list;
    for (const QString &entry : std::as_const(page->entries))
        list += encodeFileName(entry) + end; // every byte of the name, as the page links it
    if (std::fwrite(list.constData(), 1, size_t(list.size()), stdout) != size_t(list.size()) || std::fflush(stdout) != 0)
        return fail(Failure, tr("无法写出文件列表"));
    return Success;
}

std::optional<PageDocument> CommandLine::startingPage(QString *error) const
{
    if (!m_parser.isSet(m_fromPage))
        return startDocument();
    return readPageFile(m_parser.value(m_fromPage), error);
}

void CommandLine::applyOptions(PageDocument *document) const
{
    PageStyle &style = document->style;
    PageLook &look = style.look;
    FontValue titleFont{look.titleFace, look.titleSize};
    FontValue cellFont{look.cellFace, look.cellSize};
    applyValue(m_pageColour, parseHtmlColour, &look.pageBackground);
    applyValue(m_titleColour, parseHtmlColour, &look.titleColour);
    applyValue(m_tableColour, parseHtmlColour, &look.tableBackground);
    applyValue(m_borderColour, parseHtmlColour, &look.borderColour);
    applyValue(m_cellColour, parseHtmlColour, &look.cellColour);
    applyValue(m_titleFont, parseFontValue, &titleFont);
    applyValue(m_cellFont, parseFontValue, &cellFont);
    look.titleFace = titleFont.face;
    look.titleSize = titleFont.size;
    look.cellFace = cellFont.face;
    look.cellSize = cellFont.size;
    if (m_parser.isSet(m_title)) {
        style.titleText = textOf(m_parser.value(m_title));
        style.titleIsPlainText = false;
    }
    if (m_parser.isSet(m_fullNames))
        style.shortCaptions = false;
    if (m_parser.isSet(m_relative))
        document->links = LinkStyle::Relative;
    if (m_parser.isSet(m_absolute))
        document->links = LinkStyle::Absolute;
    if (m_parser.isSet(m_format))
        document->format = *pageFormatNamed(m_parser.value(m_format));
    if (m_parser.isSet(m_columns))
        document->columnText = m_parser.value(m_columns);
}

std::optional<QStringList> CommandLine::gatherEntries(const QStringList &start, const EntryGatherer::Added &onAdded,
                                                      QString *error) const
{
    EntryGatherer gatherer(start);
    gatherer.setOnAdded(onAdded);
    const QStringList named = m_parser.positionalArguments();
    gatherer.addPaths(named);
    qsizetype inputs = named.size();
    for (const QString &listName : m_parser.values(m_fromFile)) {
        if (!readList(listName, gatherer, &inputs, error))
            return std::nullopt;
    }
    GatheredEntries gathered = gatherer.take();
    reportSkipped(gathered.skipped);
    // A page that would link nothing is not written: no input named, or none that holds a file.
    if (start.isEmpty() && gathered.entries.isEmpty()) {
        *error = tr("没有可链接的文件，未写入网页");
        return std::nullopt;
    }
    return start + gathered.entries;
}
