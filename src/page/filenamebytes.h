#pragma once

#include <QByteArrayView>
#include <QString>

// File names on Linux are bytes, mostly UTF-8. A name is held as text with every byte that is not
// part of valid UTF-8 kept as the lone surrogate U+DC80..U+DCFF, so no name is lost or merged.

QString decodeFileName(QByteArrayView bytes);

inline bool isRawFileNameByte(QChar c)
{
    return c.unicode() >= 0xDC80 && c.unicode() <= 0xDCFF;
}

inline uchar rawFileNameByte(QChar c)
{
    return uchar(c.unicode() - 0xDC00);
}
