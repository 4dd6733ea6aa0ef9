#pragma once

#include <QByteArray>
#include <QList>
#include <QDateTime>
#include <QSize>
#include <QString>

#include <vector>

// What a page can say about one list entry besides its path. Gathered from the file system by
// the thumbnails library; the page library only writes them.
struct EntryDetails
{
    // The broad kind of a file, which picks the icon a card shows without a thumbnail; each has
    // an icon of the same name in the page's assets.
    enum class Kind { File, Folder, Image, Audio, Video, Text, Archive };
    // Whether the file is there to be opened: a file that is there but cannot be read is not
    // called missing. A pipe, a terminal, a socket or a device is present but never read.
    enum class Presence { Present, Unreadable, Missing };

    QString kindText;         // the MIME type's description, as the MIME database words it
    qint64 size = -1;         // bytes; -1 when unknown or when the file is not a regular one
    QDateTime modified;       // invalid when unknown; in UTC, which the page converts fastest
    Presence presence = Presence::Missing;
    Kind kind = Kind::File;
    QByteArray thumbnail;     // an encoded image; empty: the card shows the kind's icon
    QByteArray thumbnailType; // its MIME type, e.g. "image/jpeg"
    QSize thumbnailSize;      // its size in pixels, twice the size it is shown at
};

// The name of a broad kind, as its icon is named.
QLatin1StringView kindName(EntryDetails::Kind kind);

// The details of a page's entries as its writer reads them, in order, perhaps while they are still
// being gathered: the details of the entries before end are read only once waitFor(end) has said
// that they are there.
class ArrivingDetails
{
public:
    virtual ~ArrivingDetails() = default;
    virtual qsizetype size() const = 0;
    virtual const EntryDetails &at(qsizetype i) const = 0;
    // Waits until the details of the entries before end are there; false when they never will be.
    virtual bool waitFor(qsizetype end) const = 0;
};

// The details of a page's entries by index, held in the blocks they were gathered in, so that the
// details of a million entries gathered a part at a time are never copied into one list. All of
// them are there.
class EntryDetailsList final : public ArrivingDetails
{
public:
    EntryDetailsList() = default;
    EntryDetailsList(QList<EntryDetails> details) { append(std::move(details)); } // one block

    void append(QList<EntryDetails> block);
    qsizetype size() const override { return m_size; }
    const EntryDetails &at(qsizetype i) const override
    {
        const std::size_t block = blockOf(i);
        return m_blocks[block].at(i - m_starts[block]);
    }
    bool waitFor(qsizetype) const override { return true; }
    EntryDetails &operator[](qsizetype i)
    {
        const std::size_t block = blockOf(i);
        return m_blocks[block][i - m_starts[block]];
    }
    // Keeps the first size details.
    void truncate(qsizetype size);
    // The details in one list, taken from this one: moved, where they are one block already.
    QList<EntryDetails> joined() &&;

private:
    std::size_t blockOf(qsizetype i) const;

    std::vector<QList<EntryDetails>> m_blocks;
    std::vector<qsizetype> m_starts; // of each block, the index of its first details
    qsizetype m_size = 0;
};
