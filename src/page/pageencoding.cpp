/*
 * Encodes and decodes a page's bytes through Qt's codec for the named encoding, or through the
 * project's own GB18030 code when that encoding is GB18030 and Qt's codec for it is invalid. The
 * choice is made once, when each object is built, and every later call goes the same way.
 */
#include "pageencoding.h"

#include "gb18030.h"

namespace {

bool needsOwnCodec(bool qtConverts, const char *encoding)
{
    // qstricmp ignores case, so "gb18030" picks the own codec too.
    return !qtConverts && qstricmp(encoding, "GB18030") == 0;
}

} // namespace

PageEncoder::PageEncoder(const char *encoding)
    : m_qt(encoding)
    , m_ownGb18030(needsOwnCodec(m_qt.isValid(), encoding))
{
}

qsizetype PageEncoder::requiredSpace(qsizetype codeUnits) const
{
    return m_ownGb18030 ? codeUnits * Gb18030::maxBytesPerCodeUnit : m_qt.requiredSpace(codeUnits);
}

char *PageEncoder::appendToBuffer(char *out, QStringView text)
{
    return m_ownGb18030 ? Gb18030::encodeTo(text, out) : m_qt.appendToBuffer(out, text);
}

QByteArray PageEncoder::encode(QStringView text)
{
    QByteArray bytes(requiredSpace(text.size()), Qt::Uninitialized);
    // The buffer is sized for the worst case; it is cut back to where writing stopped.
    bytes.truncate(appendToBuffer(bytes.data(), text) - bytes.constData());
    return bytes;
}

PageDecoder::PageDecoder(const char *encoding)
    : m_qt(encoding)
    , m_ownGb18030(needsOwnCodec(m_qt.isValid(), encoding))
{
}

QString PageDecoder::decode(QByteArrayView bytes)
{
    m_invalid = false;
    if (m_ownGb18030)
        return Gb18030::decode(bytes, &m_invalid);
    // Reset first, so that leftover state or an error from an earlier call does not carry into
    // this one.
    m_qt.resetState();
    const QString text = m_qt.decode(bytes);
    m_invalid = m_qt.hasError();
    return text;
}
