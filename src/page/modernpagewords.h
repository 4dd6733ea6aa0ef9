#pragma once

#include <QCoreApplication>
#include <QString>

// The modern page's own words, in one place: Chinese as written, translated through the
// "ModernPage" context once a catalogue has them.
namespace ModernPageWords {

// The language the words are in, for the page's lang attribute.
inline constexpr const char *language = QT_TRANSLATE_NOOP("ModernPage", "zh-CN");
inline constexpr const char *search = QT_TRANSLATE_NOOP("ModernPage", "搜索");
inline constexpr const char *sort = QT_TRANSLATE_NOOP("ModernPage", "排序");
inline constexpr const char *listOrder = QT_TRANSLATE_NOOP("ModernPage", "列表顺序");
inline constexpr const char *byName = QT_TRANSLATE_NOOP("ModernPage", "名称");
inline constexpr const char *bySize = QT_TRANSLATE_NOOP("ModernPage", "大小");
inline constexpr const char *byDate = QT_TRANSLATE_NOOP("ModernPage", "修改日期");
// %1 cards shown of %2.
inline constexpr const char *count = QT_TRANSLATE_NOOP("ModernPage", "显示 %1 项，共 %2 项");
inline constexpr const char *missing = QT_TRANSLATE_NOOP("ModernPage", "文件不存在");
inline constexpr const char *unreadable = QT_TRANSLATE_NOOP("ModernPage", "文件无法读取");
// The viewer's link to the file itself and its buttons.
inline constexpr const char *openFile = QT_TRANSLATE_NOOP("ModernPage", "打开文件");
inline constexpr const char *previousCard = QT_TRANSLATE_NOOP("ModernPage", "上一个");
inline constexpr const char *nextCard = QT_TRANSLATE_NOOP("ModernPage", "下一个");
inline constexpr const char *closeViewer = QT_TRANSLATE_NOOP("ModernPage", "关闭");

inline QString text(const char *word)
{
    return QCoreApplication::translate("ModernPage", word);
}

} // namespace ModernPageWords
