#pragma once

// File names that once linked to another file or to nothing, and a way to make such files.

#include "system/filenamebytes.h"

#include <QByteArray>
#include <QStringList>

#include <cstdio>

// URL syntax, spaces at the end, a byte-order mark, characters above U+FFFF, private-use
// characters whose GB18030 bytes a browser reads back differently, and bytes that are not UTF-8.
inline QStringList hostileFileNames()
{
    return {QStringLiteral("plain.txt"), QStringLiteral("a b.txt"), QStringLiteral("x#1.txt"),
            QStringLiteral("50%.txt"), QStringLiteral("why?.txt"), QStringLiteral("it's.txt"),
            QStringLiteral("R&D.txt"), QStringLiteral("一览 众山.txt"), QStringLiteral("poo💩.txt"),
            QStringLiteral("📁𠂇.txt"), QStringLiteral("bom\uFEFF.txt"), QStringLiteral("bom.txt"),
            QStringLiteral("trail.txt "), QStringLiteral("trail.txt"), QStringLiteral("   "),
            QStringLiteral("\uE5E5\uE5E6.txt"), decodeFileName("bad\xFF.txt"), decodeFileName("caf\xE9")};
}

// Creates a file by the exact bytes of its name, as the file list holds it.
inline bool createFileByBytes(const QString &path, const QByteArray &content)
{
    FILE *file = std::fopen(encodeFileName(path).constData(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(content.constData(), 1, size_t(content.size()), file) == size_t(content.size());
    return std::fclose(file) == 0 && written;
}
