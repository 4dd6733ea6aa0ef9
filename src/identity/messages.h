#pragma once

#include <QString>

// The texts of the program's message boxes.
namespace Message {
inline const QString errorTitle = QStringLiteral("错误");
inline const QString formatErrorTitle = QStringLiteral("格式错误");
inline const QString chooseAFile = QStringLiteral("请选择一个文件");
inline const QString alreadySelected = QStringLiteral("该文件已选");
inline const QString columnRange = QStringLiteral("请输入1至99的整数");
inline const QString enterFileName = QStringLiteral("请输入文件名");
inline const QString addHint = QStringLiteral("增加-?->  ");
inline const QString removeHint = QStringLiteral("删除-?->  ");
inline const QString cannotBrowse = QStringLiteral("无法在浏览器中打开“%1”");
inline const QString noMailProgram = QStringLiteral("无法打开邮件程序，请写信至 ");
inline const QString sysInfoUnavailable = QStringLiteral("此时系统信息不可用");

// Opening a page again to carry it on.
inline const QString openPageTitle = QStringLiteral("打开网页");
inline const QString pageFilter = QStringLiteral("网页(*.htm *.html)|*.htm;*.html|所有(*.*)|*.*");
inline const QString reopenQuestion =
    QStringLiteral("“%1”是 Listweave 生成的网页。\n要打开它继续编辑（替换“已选定文件”与网页样式），"
                   "还是把它作为一个文件加入“已选定文件”？");
inline const QString reopenAnswer = QStringLiteral("打开网页");
inline const QString addAsFileAnswer = QStringLiteral("作为文件加入");
inline const QString cancelAnswer = QStringLiteral("取消");
inline const QString modernPageType = QStringLiteral("现代网页(*.html)|*.html");
inline const QString gatheringDetails = QStringLiteral("正在读取文件信息与缩略图…");

// The hint after a page was opened: how many files it links, and how many of them are gone.
inline QString reopenedHint(qsizetype entries, qsizetype missing)
{
    QString hint = QStringLiteral("打开网页-?->  %1 个文件").arg(entries);
    if (missing > 0)
        hint += QStringLiteral("，其中 %1 个已不存在").arg(missing);
    return hint;
}

// The hint after files came from another program: how many were added and why others were not.
inline QString gatheredHint(qsizetype added, qsizetype alreadyListed, qsizetype notLocal, qsizetype unreadable)
{
    QString hint = addHint + QStringLiteral("%1 个文件").arg(added);
    const qsizetype skipped = alreadyListed + notLocal + unreadable;
    if (skipped > 0)
        hint += QStringLiteral("，跳过 %1 个（已选定 %2，非本地 %3，无法读取 %4）")
                    .arg(skipped)
                    .arg(alreadyListed)
                    .arg(notLocal)
                    .arg(unreadable);
    return hint;
}
} // namespace Message
