#pragma once

#include <QString>

#include <initializer_list>

// The locale that a group of categories is read from: the first of the variables that is set.
QString localeOf(std::initializer_list<const char *> variables);

// The locale name of the language the user reads the system in: on Linux the locale for messages
// (LC_ALL, LC_MESSAGES, LANG, the first one set; none set is the C locale), on Windows the display
// language.
QString userLanguageLocale();
