#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <optional>

// The modern page's settings as its writer writes them, split so that the entries, nearly all of a
// large page's settings, are read straight from their bytes: the rest of the object, with the
// entries' array left empty, for the JSON parser, and the array's strings. There is a split only
// where the strings hold nothing that JSON escapes or decodes (unreserved characters and "%"), and
// the key "entries" is written once, plainly, with no other key of the object escaped; for any
// other settings the parser reads them whole, so that every page reads and fails as it has it.
class ModernSettingsSplit
{
public:
    static std::optional<ModernSettingsSplit> of(QByteArrayView json);

    // The settings with the entries' array emptied.
    const QByteArray &rest() const { return m_rest; }
    qsizetype entryCount() const { return m_count; }

    // The entries, a stretch of entriesPerStretch strings at a time (the last may hold fewer), in
    // order, so that each may be read on a core of its own.
    static constexpr qsizetype entriesPerStretch = 4096;
    const QList<QByteArrayView> &stretches() const { return m_stretches; }

    // Calls visit with each entry's string in stretch, without its quotes, in order, while visit
    // returns true; whether it always did.
    template<typename Visit>
    static bool eachEntryIn(QByteArrayView stretch, Visit visit)
    {
        for (qsizetype open = stretch.indexOf('"'); open >= 0;) {
            const qsizetype close = stretch.indexOf('"', open + 1);
            if (!visit(stretch.sliced(open + 1, close - open - 1)))
                return false;
            open = stretch.indexOf('"', close + 1);
        }
        return true;
    }

private:
    QByteArray m_rest;
    QList<QByteArrayView> m_stretches;
    qsizetype m_count = 0;
};
