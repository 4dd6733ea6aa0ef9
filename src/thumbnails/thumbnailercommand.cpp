/*
 * Splits a thumbnailer's Exec line into a program and its arguments in one left-to-right pass,
 * tracking whether a quote is open and whether an argument has begun; outside quotes, each percent
 * sign and the character after it are replaced through fieldText.
 */
#include "thumbnailercommand.h"

#include <utility>

namespace {

// The text of field code, which follows a percent sign.
QString fieldText(QChar code, const ThumbnailerFields &fields)
{
    switch (code.unicode()) {
    case 'u':
        return fields.uri;
    case 'i':
        return fields.input;
    case 'o':
        return fields.output;
    case 's':
        return QString::number(fields.size);
    case '%':
        return QStringLiteral("%");
    default:
        // An unknown code gives nothing, so a percent sign and its letter both vanish.
        return {};
    }
}

bool isQuotedEscape(QChar next)
{
    return next == QLatin1Char('"') || next == QLatin1Char('`') || next == QLatin1Char('$') || next == QLatin1Char('\\');
}

} // namespace

std::optional<QStringList> thumbnailerCommand(const QString &exec, const ThumbnailerFields &fields)
{
    QStringList arguments;
    QString argument;
    bool inArgument = false;
    bool quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        // Past the end next is a null QChar, so a trailing backslash or percent sign stays as
        // written.
        const QChar next = i + 1 < exec.size() ? exec[i + 1] : QChar();
        if (quoted) {
            if (c == QLatin1Char('"'))
                quoted = false;
            else if (c == QLatin1Char('\\') && isQuotedEscape(next))
                argument += exec[++i];
            else
                argument += c;
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            if (inArgument)
                arguments += std::exchange(argument, QString());
            inArgument = false;
        } else {
            // Set even for an opening quote, so a pair of empty quotes still yields one empty
            // argument.
            inArgument = true;
            if (c == QLatin1Char('"'))
                quoted = true;
            else if (c == QLatin1Char('%') && !next.isNull())
                argument += fieldText(exec[++i], fields);
            else
                argument += c;
        }
    }
    if (quoted)
        return std::nullopt;
    if (inArgument)
        arguments += argument;
    if (arguments.isEmpty())
        return std::nullopt;
    return arguments;
}
