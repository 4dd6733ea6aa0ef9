#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// GB18030 by the project's own tables, for where Qt converts it only with ICU and is built without
// (Qt for Windows): every code point has its bytes, one to four of them. A lone surrogate, which
// has none, is written as "?".
namespace Gb18030 {

constexpr qsizetype maxBytesPerCodeUnit = 4;

// Writes text's bytes at out, which has room for maxBytesPerCodeUnit a code unit; returns the end.
char *encodeTo(QStringView text, char *out);
QByteArray encode(QStringView text);
// The text of bytes; what is no GB18030 becomes U+FFFD and sets *invalid.
QString decode(QByteArrayView bytes, bool *invalid);

} // namespace Gb18030
