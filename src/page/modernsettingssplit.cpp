#include "modernsettingssplit.h"

#include "htmlescape.h"
#include "modernpageformat.h"

#include <array>

namespace {

constexpr std::array<bool, 256> plainCharacters = [] {
    std::array<bool, 256> plain{};
    for (int c = 0; c < 256; ++c)
        plain[c] = isUnreservedInAddress(char16_t(c)) || c == '%';
    return plain;
}();

bool isJsonSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

qsizetype skipSpace(QByteArrayView json, qsizetype at)
{
    while (at < json.size() && isJsonSpace(json.at(at)))
        ++at;
    return at;
}

// Where the string opening at json[open] closes, and whether it holds an escape; -1 when it does
// not close.
qsizetype stringEnd(QByteArrayView json, qsizetype open, bool *escaped)
{
    for (qsizetype at = open + 1; at < json.size(); ++at) {
        if (json.at(at) == '"')
            return at;
        if (json.at(at) == '\\') {
            *escaped = true;
            ++at;
        }
    }
    return -1;
}

// Where the array whose content begins at json[from] closes, if it holds plain strings alone, how
// many, and where each stretch of them opens; -1 for any other array.
qsizetype plainArrayEnd(QByteArrayView json, qsizetype from, qsizetype *count, QList<qsizetype> *stretchStarts)
{
    qsizetype at = skipSpace(json, from);
    if (at < json.size() && json.at(at) == ']')
        return at;
    for (;;) {
        if (at >= json.size() || json.at(at) != '"')
            return -1;
        if (*count % ModernSettingsSplit::entriesPerStretch == 0)
            stretchStarts->append(at);
        ++at;
        while (at < json.size() && plainCharacters[uchar(json.at(at))])
            ++at;
        if (at >= json.size() || json.at(at) != '"')
            return -1;
        ++*count;
        at = skipSpace(json, at + 1);
        if (at < json.size() && json.at(at) == ']')
            return at;
        if (at >= json.size() || json.at(at) != ',')
            return -1;
        at = skipSpace(json, at + 1);
    }
}

} // namespace

std::optional<ModernSettingsSplit> ModernSettingsSplit::of(QByteArrayView json)
{
    ModernSettingsSplit split;
    qsizetype arrayStart = -1; // the entries' content, from after "[" to "]"
    qsizetype arrayEnd = -1;
    QList<qsizetype> stretchStarts;
    // Skimmed, not checked: the parser checks the rest, and emptying an array of plain strings
    // takes nothing from it that it could have found wrong.
    int depth = 0;
    for (qsizetype at = 0; at < json.size(); ++at) {
        const char c = json.at(at);
        if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            --depth;
        } else if (c == '"') {
            bool escaped = false;
            const qsizetype close = stringEnd(json, at, &escaped);
            if (close < 0)
                return std::nullopt;
            const qsizetype colon = skipSpace(json, close + 1);
            const bool isKey = depth == 1 && colon < json.size() && json.at(colon) == ':';
            const QByteArrayView text = json.sliced(at + 1, close - at - 1);
            at = close;
            if (isKey && escaped)
                return std::nullopt; // it may spell any key, this one too
            if (!isKey || text != QByteArrayView(ModernPageFormat::Key::entries))
                continue;
            if (arrayStart >= 0)
                return std::nullopt; // which of the two counts is the parser's to say
            const qsizetype value = skipSpace(json, colon + 1);
            if (value >= json.size() || json.at(value) != '[')
                return std::nullopt;
            arrayStart = value + 1;
            arrayEnd = plainArrayEnd(json, arrayStart, &split.m_count, &stretchStarts);
            if (arrayEnd < 0)
                return std::nullopt;
            at = arrayEnd;
        }
    }
    if (arrayStart < 0)
        return std::nullopt;
    stretchStarts.append(arrayEnd);
    for (qsizetype i = 0; i + 1 < stretchStarts.size(); ++i)
        split.m_stretches.append(json.sliced(stretchStarts.at(i), stretchStarts.at(i + 1) - stretchStarts.at(i)));
    split.m_rest = json.first(arrayStart).toByteArray().append(json.sliced(arrayEnd));
    return split;
}
