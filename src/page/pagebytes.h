#pragma once

#include "pageencoding.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>
#include <QStringView>

#include <functional>

// A page's bytes in an encoding that equals ASCII on ASCII text (GB18030, UTF-8). With a device to
// write to, the bytes go there a chunk at a time: a page of a hundred thousand links is never
// held whole.
class PageBytes
{
public:
    PageBytes(const char *encoding, qsizetype expectedSize, QIODevice *device = nullptr);

    PageBytes &operator<<(QByteArrayView bytes)
    {
        m_bytes.append(bytes);
        return *this;
    }

    // Only text that is not ASCII goes through the encoder.
    PageBytes &operator<<(QStringView text);

    // A link target, escaped straight into the page (see writeHrefText).
    PageBytes &appendHref(QStringView path);

    // Hands a full chunk to the device.
    void flushIfFull()
    {
        if (m_device && m_bytes.size() >= chunkSize)
            handOverChunk();
    }

    // Hands the rest to the device and waits until all is written; false when any write failed.
    bool flush();

    QByteArray take() { return std::move(m_bytes); }

private:
    static constexpr qsizetype chunkSize = 1024 * 1024;

    void handOverChunk();

    QByteArray m_bytes;
    PageEncoder m_encoder;
    QIODevice *m_device;
    bool m_failed = false;
};

// Writes a page that render streams into PageBytes to fileName, whole or not at all: an existing
// file of that name is replaced only once the new page is complete. On failure errorMessage gets
// the file's path and a reason for the user.
bool savePage(const QString &fileName, const char *encoding, QString *errorMessage,
              const std::function<void(PageBytes &)> &render);
