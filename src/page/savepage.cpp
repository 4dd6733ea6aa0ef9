/*
 * Streams the rendered page through PageBytes into a SaveFile, which replaces the target only on
 * commit.
 */
#include "savepage.h"

#include "system/savefile.h"

#include <QDir>

bool savePage(const QString &fileName, const char *encoding, QString *errorMessage,
              const std::function<bool(PageBytes &)> &render)
{
    SaveFile file(fileName);
    PageBytes page(encoding, 0, &file);
    const bool opened = file.open();
    // A refused render returns before commit and leaves errorMessage untouched.
    if (opened && !render(page))
        return false;
    // The flush must come before commit, or buffered bytes would be missing.
    if (!opened || !page.flush() || !file.commit()) {
        *errorMessage = SaveFile::tr("无法保存文件“%1”：%2").arg(QDir::toNativeSeparators(fileName), file.failureReason());
        return false;
    }
    return true;
}
