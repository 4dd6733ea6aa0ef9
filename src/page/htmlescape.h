#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

// The page's escaping, one function for each place a text goes: element text, an attribute's
// value, a link's address, a string of the style sheet and JSON inside a script. Texts go into the
// page as they are, except for the characters that would change what the page means; a text
// without such characters is returned unchanged. Where a reader takes a text back, the inverse
// sits beside the function.

// A file path as the target of a single-quoted href, in ASCII: the name's bytes (UTF-8, and on
// Linux the very bytes of a name that is not UTF-8, see decodeFileName) are percent-encoded
// wherever they are not plain ASCII or would end the attribute, read as URL syntax or be trimmed
// by a browser (spaces). The link resolves to exactly that file whatever the page's encoding.
QByteArray hrefText(const QString &path);
// The same text written at out, which has room for maxHrefSize(path.size()) bytes; returns the
// end of what was written.
char *writeHrefText(QStringView path, char *out);
constexpr qsizetype maxHrefSize(qsizetype codeUnits)
{
    return codeUnits * 3 * 5; // three bytes a code unit, each at most "&amp;"
}


// Whether c is one of the characters an address keeps as they are, never percent-encoded:
// "A-Z a-z 0-9 - . _ ~".
constexpr bool isUnreservedInAddress(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-' || c == u'.'
           || c == u'_' || c == u'~';
}

// Writes byte as "%XX", in capital hex digits, as every address here escapes it; returns the end.
inline char *writePercentEscape(uchar byte, char *out)
{
    constexpr char hexDigits[] = "0123456789ABCDEF";
    *out++ = '%';
    *out++ = hexDigits[byte >> 4];
    *out++ = hexDigits[byte & 0xF];
    return out;
}

// The bytes a link's address written by writeHrefText names, written to bytes: "%XX" gives the
// byte XX and "&amp;" an ampersand; false for any other "%" or "&", which is never written.
bool hrefBytes(QByteArrayView href, QByteArray *bytes);

// Text of an element, such as a link's caption: "&", "<", ">" and control characters become
// character references; bytes of a name that are not UTF-8 show as the replacement character.
QString elementText(const QString &text);
// Element text as elementText writes it, with each control of bidirectional text (U+061C, U+200E,
// U+200F, U+202A to U+202E, U+2066 to U+2069) shown as a marker such as "⟨U+202E⟩" instead of
// reordering what follows it: "invoice\u202Egnp.exe" cannot pass for "invoiceexe.png".
QString elementTextInTrueOrder(const QString &text);

// An attribute's value between the quotation marks quote: that mark and "&" become references.
QString attributeText(const QString &text, QChar quote = u'\'');
// The bytes of a value that attributeText wrote between the quotation marks quote; nothing for a
// reference it does not write there.
std::optional<QByteArray> attributeBytes(QByteArrayView attribute, char quote = '\'');

// A quoted string of the style sheet, which no text can end or lead out of the style element.
QString cssString(const QString &text);

// A JSON string inside a script element: every "<" escaped, so no text can end the element.
QString scriptJsonString(const QString &text);
