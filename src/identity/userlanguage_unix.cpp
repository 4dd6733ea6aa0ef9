/*
 * Reads the messages locale from LC_ALL, LC_MESSAGES and LANG, in that order, through localeOf.
 */
#include "userlanguage.h"

QString userLanguageLocale()
{
    return localeOf({"LC_ALL", "LC_MESSAGES", "LANG"});
}
