#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>

// The bytes of image as a file of format holds them.
inline QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}
