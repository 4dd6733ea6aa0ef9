/*
 * Splits a template's bytes into pieces, each a run of fixed text followed by a slot name, and
 * writes them in order with each slot's fill. It can also return the fixed text that follows a
 * named slot. The last piece carries the text after the last slot and an empty name.
 */
#include "pagetemplate.h"

#include "pagebytes.h"

#include <algorithm>

namespace {

constexpr QByteArrayView slotStart = "{{";
constexpr QByteArrayView slotEnd = "}}";

} // namespace

PageTemplate::PageTemplate(QByteArrayView text)
{
    qsizetype position = 0;
    for (;;) {
        const qsizetype start = text.indexOf(slotStart, position);
        // A "{{" with no closing "}}" after it stays plain text in the final piece.
        const qsizetype end = start < 0 ? -1 : text.indexOf(slotEnd, start + slotStart.size());
        if (end < 0) {
            // For example, "a{{x}}b" gives ("a", "x") and then ("b", "").
            m_pieces.append({text.sliced(position).toByteArray(), {}});
            return;
        }
        const qsizetype nameStart = start + slotStart.size();
        m_pieces.append({text.sliced(position, start - position).toByteArray(),
                         text.sliced(nameStart, end - nameStart).toByteArray()});
        position = end + slotEnd.size();
    }
}

void PageTemplate::write(PageBytes &page, const QList<Slot> &fills) const
{
    for (const Piece &piece : m_pieces) {
        page << piece.text;
        // A piece with an empty name writes its text and nothing after it.
        if (piece.slotName.isEmpty())
            continue;
        // Found by a linear search on the name; a slot that appears twice in the template runs its
        // fill twice.
        const auto slot = std::find_if(fills.cbegin(), fills.cend(),
                                       [&piece](const Slot &s) { return s.name == piece.slotName; });
        if (slot == fills.cend())
            qFatal("The page template's slot %s has nothing to fill it", piece.slotName.constData());
        slot->fill(page);
    }
}

QByteArrayView PageTemplate::textAfter(QByteArrayView slotName) const
{
    const auto slot = std::find_if(m_pieces.cbegin(), m_pieces.cend(),
                                   [slotName](const Piece &piece) { return piece.slotName == slotName; });
    if (slot == m_pieces.cend() || slot + 1 == m_pieces.cend())
        qFatal("The page template has no slot %s", slotName.toByteArray().constData());
    // The next piece's text is what lies between this slot and the next one, or the end.
    return (slot + 1)->text;
}
