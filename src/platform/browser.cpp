#include "browser.h"

#include <QDesktopServices>

void DesktopBrowser::navigate(const QUrl &address)
{
    QDesktopServices::openUrl(address);
}
