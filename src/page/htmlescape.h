#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// Texts go into the page as they are, except for the characters that would change what the page
// means. A text without such characters is returned unchanged.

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


// A link caption: "&", "<", ">" and control characters become character references; bytes of
// a name that are not UTF-8 show as the replacement character.
QString captionText(const QString &caption);
// A caption as captionText writes it, with each control of bidirectional text (U+061C, U+200E,
// U+200F, U+202A to U+202E, U+2066 to U+2069) shown as a marker such as "⟨U+202E⟩" instead of
// reordering what follows it: "invoice\u202Egnp.exe" cannot pass for "invoiceexe.png".
QString captionTextInTrueOrder(const QString &caption);

// A font face inside a single-quoted attribute: the apostrophe and "&" become references.
QString faceAttributeText(const QString &face);
