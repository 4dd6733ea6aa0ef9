#pragma once

#include <QCoreApplication>
#include <QString>

#include "messagetext.h"

// The texts of the program's message boxes, in the chosen language. A new text is one more
// function here: its Chinese source in tr(), numbers as %1 or, for a count, %n.
class Message
{
    Q_DECLARE_TR_FUNCTIONS(Message)

public:
    static QString errorTitle() { return tr("错误"); }
    static QString formatErrorTitle() { return tr("格式错误"); }
    static QString chooseAFile() { return tr("请选择一个文件"); }
    static QString alreadySelected() { return tr("该文件已选"); }
    static QString columnRange() { return tr("请输入1至99的整数"); }
    static QString enterFileName() { return tr("请输入文件名"); }
    static QString addHint(const QString &name) { return tr("增加-?->  %1").arg(name); }
    static QString removeHint(const QString &name) { return tr("删除-?->  %1").arg(name); }
    static QString cannotBrowse() { return tr("无法在浏览器中打开“%1”"); }
    static QString noMailProgram(const QString &address) { return tr("无法打开邮件程序，请写信至 %1").arg(address); }
    static QString sysInfoUnavailable() { return tr("此时系统信息不可用"); }

    // Opening a page again to carry it on.
    static QString openPageTitle() { return tr("打开网页"); }
    static QString pageFilter() { return tr("网页(*.htm *.html)|*.htm;*.html|所有(*.*)|*.*"); }
    static QString reopenQuestion(const QString &page)
    {
        return tr("“%1”是 Listweave 生成的网页。\n要打开它继续编辑（替换“已选定文件”与网页样式），"
                  "还是把它作为一个文件加入“已选定文件”？")
            .arg(withControlsShown(page));
    }
    static QString reopenAnswer() { return tr("打开网页"); }
    static QString replaceUnsavedQuestion(const QString &page)
    {
        return tr("“已选定文件”有未保存的更改。\n要打开“%1”，替换这些文件与网页样式吗？").arg(page);
    }
    static QString replaceAnswer() { return tr("替换"); }
    static QString addAsFileAnswer() { return tr("作为文件加入"); }
    static QString cancelAnswer() { return tr("取消"); }
    // The hint after a page was opened: how many files it links, and how many of them are gone.
    static QString reopenedHint(qsizetype entries, qsizetype missing)
    {
        if (missing == 0)
            return tr("打开网页-?->  %n 个文件", nullptr, int(entries));
        return tr("打开网页-?->  %n 个文件，其中 %1 个已不存在", nullptr, int(entries)).arg(missing);
    }

    // The modern page.
    static QString modernPageType() { return tr("现代网页(*.html)|*.html"); }
    static QString gatheringDetails() { return tr("正在读取文件信息与缩略图…"); }
    static QString sandboxUnavailable()
    {
        return tr("缩略图程序的沙箱（bubblewrap）无法在本机启动，缩略图程序已直接运行");
    }

    // The hint after files came from another program: how many were added and why others were not.
    static QString gatheredHint(qsizetype added, qsizetype alreadyListed, qsizetype notLocal, qsizetype unreadable)
    {
        const qsizetype skipped = alreadyListed + notLocal + unreadable;
        if (skipped == 0)
            return addHint(tr("%n 个文件", nullptr, int(added)));
        return addHint(tr("%n 个文件，跳过 %1 个（已选定 %2，非本地 %3，无法读取 %4）", nullptr, int(added))
                           .arg(skipped)
                           .arg(alreadyListed)
                           .arg(notLocal)
                           .arg(unreadable));
    }
};
