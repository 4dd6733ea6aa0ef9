#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <functional>

class PageBytes;

// A page's fixed text with named slots, "{{name}}", where the writer puts what it makes of the
// document. The text is split once; writing it streams the pieces and the slots' contents in order.
class PageTemplate
{
public:
    explicit PageTemplate(QByteArrayView text);

    // What goes into a slot, by its name.
    struct Slot
    {
        QByteArrayView name;
        std::function<void(PageBytes &)> fill;
    };

    // Writes the text with every slot filled; a slot without a fill is a fault of the program.
    void write(PageBytes &page, const QList<Slot> &fills) const;

    // The fixed text before the first slot, and the one that follows a slot: what a reader finds
    // in every page written from the template.
    QByteArrayView opening() const { return m_pieces.constFirst().text; }
    QByteArrayView textAfter(QByteArrayView slotName) const;

private:
    struct Piece
    {
        QByteArray text;     // written as it is
        QByteArray slotName; // then this slot, unless it is the end
    };
    QList<Piece> m_pieces;
};
