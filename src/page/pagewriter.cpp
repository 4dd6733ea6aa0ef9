#include "pagewriter.h"

#include "htmlescape.h"
#include "pathtext.h"

#include "savefile.h"

#include <QDir>
#include <QStringEncoder>

#include <algorithm>

namespace {

// The page is written in GB18030, the superset of GB2312 that the meta line declares, so that
// every character of a title or file name has its bytes. With a device to write to, the bytes
// go there a chunk at a time: a page of a hundred thousand links is never held whole.
class PageBytes
{
public:
    explicit PageBytes(qsizetype expectedSize, QIODevice *device = nullptr)
        : m_encoder("GB18030")
        , m_device(device)
    {
        m_bytes.reserve(device ? chunkSize + 64 * 1024 : expectedSize);
    }

    PageBytes &operator<<(QByteArrayView ascii)
    {
        m_bytes.append(ascii);
        return *this;
    }

    // GB18030 equals ASCII on ASCII text, so only other text goes through the encoder.
    PageBytes &operator<<(QStringView text)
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

    // A link target, escaped straight into the page.
    PageBytes &appendHref(QStringView path)
    {
        const qsizetype start = m_bytes.size();
        m_bytes.resize(start + maxHrefSize(path.size()));
        m_bytes.truncate(writeHrefText(path, m_bytes.data() + start) - m_bytes.constData());
        return *this;
    }

    // Hands a full chunk to the device.
    void flushIfFull()
    {
        if (m_device && m_bytes.size() >= chunkSize)
            handOverChunk();
    }

    // Hands the rest to the device and waits until all is written; false when any write failed.
    bool flush()
    {
        handOverChunk();
        return !m_failed;
    }

    QByteArray take() { return std::move(m_bytes); }

private:
    static constexpr qsizetype chunkSize = 1024 * 1024;

    void handOverChunk()
    {
        m_failed = m_failed || m_device->write(m_bytes) != m_bytes.size();
        m_bytes.resize(0); // the capacity stays for the next chunk
    }

    QByteArray m_bytes;
    QStringEncoder m_encoder;
    QIODevice *m_device;
    bool m_failed = false;
};

QByteArray colourText(ColourValue colour)
{
    return bgr2rgb(colour).toLatin1();
}

QByteArray sizeText(float size)
{
    return QByteArray::number(csize(size));
}

void writeHead(PageBytes &page, const PageStyle &style)
{
    page << "<html>\r\n"
         << "<head>\r\n"
         // The browser tab's title is fixed, whatever the user's title: pages are compared byte for byte.
         << "<title>***VORN*** Buld </title>\r\n"
         << "<meta http-equiv='Content-Type' content='text/html; charset=gb2312'></head>\r\n"
         << "<body bgcolor='#" << colourText(style.pageBackground) << "'>\r\n"
         << "<p align='center'> <font color='#" << colourText(style.titleColour)
         << "' size=" << sizeText(style.titleSize) << " face='"
         << QStringView(faceAttributeText(style.titleFace)) << "'>" << QStringView(style.titleText)
         << "</font></p>\r\n"
         << "<table width='85%' border='1' align='center' bgcolor='#"
         << colourText(style.tableBackground) << "' bordercolor='#" << colourText(style.borderColour)
         << "'>\r\n";
}

void writeRows(PageBytes &page, const PageContent &content)
{
    const qsizetype cellsInRow = std::max<qsizetype>(content.cellsPerRow, 1);
    const PageStyle &style = content.style;
    // Everything between a link's target and its caption is the same in every cell.
    PageBytes between(128);
    between << "'> <font color='#" << colourText(style.cellColour) << "' face='"
            << QStringView(faceAttributeText(style.cellFace)) << "' size='" << sizeText(style.cellSize)
            << "'>";
    const QByteArray linkMiddle = between.take();
    const std::optional<QDir> linkBase =
        content.linkBase.isEmpty() ? std::nullopt : std::optional<QDir>(QDir(content.linkBase));

    const qsizetype count = content.entries.size();
    for (qsizetype i = 0; i < count; i += cellsInRow) {
        page << "  <tr> \r\n";
        const qsizetype rowEnd = i + cellsInRow;
        for (qsizetype j = i; j < rowEnd && j < count; ++j) {
            const QString &entry = content.entries.at(j);
            const QString target = linkBase ? relativeLinkPath(linkBase->relativeFilePath(entry)) : entry;
            page << "    <td>\r\n      <div align='center'><a href='";
            page.appendHref(target) << linkMiddle << QStringView(captionText(onlyname(entry, style.shortCaptions)))
                 << "</font></a></div>\r\n    </td>\r\n";
        }
        for (qsizetype j = count; j < rowEnd; ++j)
            page << "    <td>\r\n      &nbsp;\r\n    </td>\r\n";
        page << "  </tr>\r\n";
        page.flushIfFull();
    }
}

void writeClosing(PageBytes &page, const QString &contactAddress)
{
    page << "</table>\r\n"
         << "<p>&nbsp;</p>\r\n"
         << "<p>email to ***VORN*** ----&gt;&gt; <a href='mailto:" << QStringView(contactAddress)
         << "'>" << QStringView(contactAddress) << "</a></p>\r\n"
         << "</body>\r\n"
         << "</html>\r\n";
}

void renderPage(PageBytes &page, const PageContent &content)
{
    writeHead(page, content.style);
    writeRows(page, content);
    writeClosing(page, content.contactAddress);
}

} // namespace

QByteArray PageWriter::render(const PageContent &content)
{
    // About 200 bytes a cell; reserving once spares the copies of a growing buffer.
    PageBytes page(1024 + 200 * content.entries.size());
    renderPage(page, content);
    return page.take();
}

PageWriter::Result PageWriter::write(const QString &fileName, const PageContent &content,
                                     QString *errorMessage)
{
    SaveFile file(fileName);
    PageBytes page(0, &file);
    const bool opened = file.open();
    if (opened)
        renderPage(page, content);
    if (!opened || !page.flush() || !file.commit()) {
        *errorMessage = SaveFile::tr("无法保存文件“%1”：%2").arg(QDir::toNativeSeparators(fileName), file.failureReason());
        return Result::FileError;
    }
    return Result::Written;
}
