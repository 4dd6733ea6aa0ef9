#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringView>

// The bytes of a page's encoding ("GB18030", "UTF-8"): through Qt where Qt converts it, through the
// project's own GB18030 where Qt, built without ICU as on Windows, does not.
class PageEncoder
{
public:
    explicit PageEncoder(const char *encoding);

    qsizetype requiredSpace(qsizetype codeUnits) const;
    // Writes text's bytes at out, which has requiredSpace(text.size()) bytes of room.
    char *appendToBuffer(char *out, QStringView text);
    QByteArray encode(QStringView text);

private:
    QStringEncoder m_qt;
    bool m_ownGb18030;
};

class PageDecoder
{
public:
    explicit PageDecoder(const char *encoding);

    // The text of bytes read whole; hasError() tells whether any of them were no text.
    QString decode(QByteArrayView bytes);
    bool hasError() const { return m_invalid; }

private:
    QStringDecoder m_qt;
    bool m_ownGb18030;
    bool m_invalid = false;
};
