// File names from the disk and the links written for them: any bytes survive decoding and
// encoding unchanged, and every link is ASCII that a browser reads back as exactly the name's
// bytes, relative to the page or from the root, never as a URL of another scheme.
#include "fuzzcheck.h"
#include "system/filenamebytes.h"
#include "page/htmlescape.h"
#include "page/pathtext.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstring>
#include <optional>

namespace {

// The bytes of a percent-encoded text, or nothing when a '%' does not start an escape.
std::optional<QByteArray> percentDecoded(QByteArrayView text)
{
    const auto hexValue = [](char c) {
        return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    };
    QByteArray bytes;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != '%') {
            bytes.append(text.at(i));
            continue;
        }
        if (i + 2 >= text.size() || hexValue(text.at(i + 1)) < 0 || hexValue(text.at(i + 2)) < 0)
            return std::nullopt;
        bytes.append(char(hexValue(text.at(i + 1)) * 16 + hexValue(text.at(i + 2))));
        i += 2;
    }
    return bytes;
}

// What a browser reads from the link of name, whose bytes are nameBytes, written as a relative
// link is (an absolute path comes through relativeLinkPath unchanged).
void checkLink(const QString &name, QByteArrayView nameBytes)
{
    const QString target = relativeLinkPath(name);
    const QByteArray href = hrefText(target);
    // Printable ASCII only, none of it ending the single-quoted attribute or read as URL syntax;
    // on Linux a backslash is a character of a name, not a separator.
    for (const char c : href)
        FUZZ_CHECK(c > ' ' && c < 0x7F && !std::strchr("'#?\\", c));
    // The attribute's only character reference is "&amp;".
    QByteArray attributeValue = href;
    attributeValue.replace("&amp;", "&");
    FUZZ_CHECK(attributeValue.count('&') == href.count("&amp;"));
    const QByteArray leadingDot = target.size() > name.size() ? QByteArray("./") : QByteArray();
    FUZZ_CHECK(percentDecoded(attributeValue) == leadingDot + nameBytes.toByteArray());
    // A URL's scheme ends at the first ':' before any '/', '?' or '#' (the last two never occur).
    const qsizetype firstSegmentEnd = attributeValue.indexOf('/');
    FUZZ_CHECK(!attributeValue.first(firstSegmentEnd < 0 ? attributeValue.size() : firstSegmentEnd).contains(':'));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The bytes of a name as the disk holds it.
    const QByteArrayView bytes(data, qsizetype(size));
    const QString name = decodeFileName(bytes);
    FUZZ_CHECK(encodeFileName(name) == bytes);
    checkLink(name, bytes);

    // The same input as UTF-16 typed or pasted somewhere, lone surrogates included.
    QString typed(qsizetype(size / 2), Qt::Uninitialized);
    std::memcpy(typed.data(), data, size / 2 * 2);
    checkLink(typed, encodeFileName(typed));
    return 0;
}
