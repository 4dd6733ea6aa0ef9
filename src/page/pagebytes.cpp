#include "pagebytes.h"

#include "htmlescape.h"
#include "savefile.h"

#include <QDir>

PageBytes::PageBytes(const char *encoding, qsizetype expectedSize, QIODevice *device)
    : m_encoder(encoding)
    , m_device(device)
{
    m_bytes.reserve(device ? chunkSize + 64 * 1024 : expectedSize);
}

PageBytes &PageBytes::operator<<(QStringView text)
{
    const qsizetype start = m_bytes.size();
    const char16_t *chars = text.utf16();
    qsizetype i = 0;
    m_bytes.resize(start + text.size());
    char *out = m_bytes.data() + start;
    for (; i < text.size() && chars[i] < 0x80; ++i)
        out[i] = char(chars[i]);
    if (i < text.size()) {
        const QStringView rest = text.mid(i);
        m_bytes.resize(start + i + m_encoder.requiredSpace(rest.size()));
        char *end = m_encoder.appendToBuffer(m_bytes.data() + start + i, rest);
        m_bytes.truncate(end - m_bytes.constData());
    }
    return *this;
}

PageBytes &PageBytes::appendHref(QStringView path)
{
    const qsizetype start = m_bytes.size();
    m_bytes.resize(start + maxHrefSize(path.size()));
    m_bytes.truncate(writeHrefText(path, m_bytes.data() + start) - m_bytes.constData());
    return *this;
}

bool PageBytes::flush()
{
    handOverChunk();
    return !m_failed;
}

void PageBytes::handOverChunk()
{
    m_failed = m_failed || m_device->write(m_bytes) != m_bytes.size();
    m_bytes.resize(0); // the capacity stays for the next chunk
}

bool savePage(const QString &fileName, const char *encoding, QString *errorMessage,
              const std::function<void(PageBytes &)> &render)
{
    SaveFile file(fileName);
    PageBytes page(encoding, 0, &file);
    const bool opened = file.open();
    if (opened)
        render(page);
    if (!opened || !page.flush() || !file.commit()) {
        *errorMessage = SaveFile::tr("无法保存文件“%1”：%2").arg(QDir::toNativeSeparators(fileName), file.failureReason());
        return false;
    }
    return true;
}
