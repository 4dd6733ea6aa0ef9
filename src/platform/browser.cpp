/*
 * Opens addresses through QDesktopServices, reporting whether a program started.
 */
#include "browser.h"

#include <QDesktopServices>

bool DesktopBrowser::navigate(const QUrl &address)
{
    return QDesktopServices::openUrl(address);
}
