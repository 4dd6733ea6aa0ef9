/*
 * Names the broad entry kinds and keeps entry details in blocks. Each block's start index is
 * recorded so that blockOf can locate any index with a binary search. truncate and joined keep the
 * blocks and their starts in step.
 */
#include "entrydetails.h"

#include <algorithm>
#include <iterator>

QLatin1StringView kindName(EntryDetails::Kind kind)
{
    // The switch has no default, so Kind::File and any other value all fall through to "file".
    switch (kind) {
    case EntryDetails::Kind::Folder:
        return QLatin1StringView("folder");
    case EntryDetails::Kind::Image:
        return QLatin1StringView("image");
    case EntryDetails::Kind::Audio:
        return QLatin1StringView("audio");
    case EntryDetails::Kind::Video:
        return QLatin1StringView("video");
    case EntryDetails::Kind::Text:
        return QLatin1StringView("text");
    case EntryDetails::Kind::Archive:
        return QLatin1StringView("archive");
    case EntryDetails::Kind::File:
        break;
    }
    return QLatin1StringView("file");
}

void EntryDetailsList::append(QList<EntryDetails> block)
{
    // Empty blocks are skipped so that no two blocks share a start. If they did, blockOf would
    // pick the last block with that start, which could be the empty one.
    if (block.isEmpty())
        return;
    m_starts.push_back(m_size);
    m_size += block.size();
    m_blocks.push_back(std::move(block));
}

void EntryDetailsList::truncate(qsizetype size)
{
    // Drops every block that starts at or after size, then cuts the last block left. For example,
    // with starts 0, 100 and 250 and a size of 120, the block at 250 is dropped and the block at
    // 100 keeps 20 details.
    while (!m_blocks.empty() && m_starts.back() >= size) {
        m_blocks.pop_back();
        m_starts.pop_back();
    }
    if (!m_blocks.empty())
        m_blocks.back().resize(size - m_starts.back());
    m_size = std::min(m_size, size);
}

QList<EntryDetails> EntryDetailsList::joined() &&
{
    // A single block is handed over whole, with nothing copied.
    if (m_blocks.size() == 1)
        return std::move(m_blocks.front());
    QList<EntryDetails> details;
    details.reserve(m_size);
    for (QList<EntryDetails> &block : m_blocks)
        std::move(block.begin(), block.end(), std::back_inserter(details));
    return details;
}

std::size_t EntryDetailsList::blockOf(qsizetype i) const
{
    // upper_bound finds the first start greater than i, so the block before it holds i. With
    // starts 0, 100 and 250, i = 120 lands at position 2, which gives block 1. i must lie in 0 to
    // size() - 1.
    return std::size_t(std::upper_bound(m_starts.cbegin(), m_starts.cend(), i) - m_starts.cbegin()) - 1;
}
