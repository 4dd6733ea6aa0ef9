#include "userlanguage.h"

#include <QLocale>

QString userLanguageLocale()
{
    // The Windows display language, as Qt reads it from the system.
    return QLocale::system().uiLanguages().value(0);
}
