#pragma once

#include "page/entrydetails.h"

#include <QHash>
#include <QIODevice>
#include <QMimeDatabase>
#include <QReadWriteLock>
#include <QString>

#include <vector>

// What the MIME database says of files, each answer worked out once: the database matches a name
// against its patterns under one lock for the whole program, compiling some of them anew each
// time, which costs more than a file's details cost to gather. Safe to ask from several threads.
class FileKinds
{
public:
    struct Kind
    {
        QString text; // the MIME type's description, as the MIME database words it
        EntryDetails::Kind broad = EntryDetails::Kind::File;
        bool decodable = false; // whether a thumbnail can be made of it
        bool unknown = false;   // the database's type for what it cannot tell
        QMimeType type;         // for the desktop's thumbnailers, which are chosen by type
    };

    // The kind of a file by its name alone.
    Kind ofName(const QString &path) const;

    // The kinds that one thread asked for last, kept for that thread alone. The files of one
    // folder mostly share a few shapes of name; these are found here without the lock that all
    // threads share, and handed out as copies whose references no other thread counts.
    class Recent
    {
    public:
        explicit Recent(const FileKinds &kinds)
            : m_kinds(kinds)
        {
        }
        // As ofName; valid until the next call.
        const Kind &ofName(const QString &path);

    private:
        struct Known
        {
            QString shape;
            Kind kind;
        };
        const FileKinds &m_kinds;
        std::vector<Known> m_known;
        std::size_t m_replaced = 0; // the slot the next new shape takes, once all are used
    };
    // The kind of a file by its first bytes; the device is left where it was.
    Kind ofContent(QIODevice *file) const;
    // The kind of the MIME type of that name (a folder's, a pipe's).
    Kind ofType(const QString &mimeName) const;

private:
    Kind described(const QMimeType &mime) const;

    QMimeDatabase m_mimes;
    mutable QReadWriteLock m_lock;
    mutable QHash<QString, Kind> m_byName; // by the shape of a name (see nameShape)
    mutable QHash<QString, Kind> m_byType; // by MIME type name
};
