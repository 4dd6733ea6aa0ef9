#pragma once

#include <QString>

// Texts go into the page as they are, except for the characters that would change what the page
// means. A text without such characters is returned unchanged.

// A file path as the target of a single-quoted href: the characters that would end the attribute
// or read as URL syntax, and the bytes of a name that are not UTF-8 (see decodeFileName), are
// percent-encoded, so the link resolves to exactly that file.
QString hrefText(const QString &path);

// A link caption: "&", "<", ">" and control characters become character references; bytes of
// a name that are not UTF-8 show as the replacement character.
QString captionText(const QString &caption);

// A font face inside a single-quoted attribute: the apostrophe and "&" become references.
QString faceAttributeText(const QString &face);
