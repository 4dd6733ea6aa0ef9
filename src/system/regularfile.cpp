/*
 * Turns a FileType into a translated sentence saying what the name is instead of a regular file,
 * with the type's noun put in through %1.
 */
#include "regularfile.h"

#include <QCoreApplication>

QString notRegularFileReason(FileType type)
{
    // QT_TRANSLATE_NOOP only marks the nouns for extraction; this lookup translates them.
    const auto text = [](const char *source) { return QCoreApplication::translate("RegularFile", source); };
    QString kind;
    switch (type) {
    case FileType::CharacterDevice:
        kind = text(QT_TRANSLATE_NOOP("RegularFile", "字符设备"));
        break;
    case FileType::BlockDevice:
        kind = text(QT_TRANSLATE_NOOP("RegularFile", "块设备"));
        break;
    case FileType::NamedPipe:
        kind = text(QT_TRANSLATE_NOOP("RegularFile", "命名管道"));
        break;
    case FileType::Socket:
        kind = text(QT_TRANSLATE_NOOP("RegularFile", "套接字"));
        break;
    case FileType::Folder:
        kind = text(QT_TRANSLATE_NOOP("RegularFile", "文件夹"));
        break;
    // Regular shares Other's noun, so every enumerator yields a sentence.
    case FileType::Regular:
    case FileType::Other:
        kind = text(QT_TRANSLATE_NOOP("RegularFile", "特殊文件"));
        break;
    }
    return QCoreApplication::translate("RegularFile", "它是%1，不是普通文件").arg(kind);
}
