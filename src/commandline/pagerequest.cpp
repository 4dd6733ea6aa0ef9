#include "pagerequest.h"

#include "page/filenamebytes.h"

#include <QRegularExpression>

std::optional<ColourValue> parseHtmlColour(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^#([0-9A-Fa-f]{2})([0-9A-Fa-f]{2})([0-9A-Fa-f]{2})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const auto component = [&match](int i) { return ColourValue(match.captured(i).toUInt(nullptr, 16)); };
    return component(1) | component(2) << 8 | component(3) << 16;
}

std::optional<FontValue> parseFontValue(const QString &text)
{
    const qsizetype comma = text.lastIndexOf(QLatin1Char(','));
    if (comma <= 0)
        return std::nullopt;
    bool ok = false;
    const float size = text.mid(comma + 1).trimmed().toFloat(&ok);
    const QString face = text.left(comma).trimmed();
    if (!ok || !(size > 0) || face.isEmpty())
        return std::nullopt;
    return FontValue{face, size};
}

QStringList pathsOfList(const QByteArray &list)
{
    QStringList paths;
    QByteArrayView rest(list);
    while (!rest.isEmpty()) {
        const qsizetype end = rest.indexOf('\n');
        QByteArrayView line = end < 0 ? rest : rest.first(end);
        rest = end < 0 ? QByteArrayView() : rest.sliced(end + 1);
        if (line.endsWith('\r'))
            line.chop(1);
        if (!line.isEmpty())
            paths.append(decodeFileName(line));
    }
    return paths;
}
