#pragma once

#include <QString>

#include <optional>

// The languages of the interface. Chinese is the design's and the source of every text.
enum class Language { Chinese, English };

// The language a locale name asks for (as LANG gives it: "zh_CN.UTF-8", "de_DE", "C"): Chinese
// for Chinese locales and for C and POSIX, English for every other.
Language languageOfLocale(const QString &localeName);

// The language a user names (--language, LISTWEAVE_LANGUAGE): "zh", "zh_CN", "en", "en_GB" and the
// like; nothing for a name that is neither.
std::optional<Language> languageNamed(const QString &name);

// The interface's language: the one named on the command line, else LISTWEAVE_LANGUAGE, else that
// of the locale for messages (LC_ALL, LC_MESSAGES, LANG, the first one set).
Language chosenLanguage(const QString &commandLineName = QString());

// Makes the locale's formats (dates in Qt's file dialogs above all) speak language when the
// environment's locale speaks the other one. Call before the application object is made.
void matchLocaleFormatsTo(Language language);
