/*
 * Decides the interface language from a command-line name, an environment variable or the locale,
 * and sets the locale variables for time formats to match it.
 */
#include "language.h"

#include "userlanguage.h"

#include <QtGlobal>

Language languageOfLocale(const QString &localeName)
{
    // An empty name, C, POSIX, names starting "C." and names starting zh all count as Chinese;
    // "de_DE" does not.
    const bool chinese = localeName.isEmpty() || localeName == QLatin1String("C") || localeName == QLatin1String("POSIX")
                         || localeName.startsWith(QLatin1String("C.")) || localeName.startsWith(QLatin1String("zh"));
    return chinese ? Language::Chinese : Language::English;
}

std::optional<Language> languageNamed(const QString &name)
{
    // "en-GB" and "EN_gb" both cut to "en", and "zh_Hans-CN" cuts to "zh".
    const QString language = name.section(QLatin1Char('_'), 0, 0).section(QLatin1Char('-'), 0, 0).toLower();
    if (language == QLatin1String("zh"))
        return Language::Chinese;
    if (language == QLatin1String("en"))
        return Language::English;
    return std::nullopt;
}

QString localeOf(std::initializer_list<const char *> variables)
{
    for (const char *variable : variables) {
        const QString locale = qEnvironmentVariable(variable);
        if (!locale.isEmpty())
            return locale;
    }
    return QString();
}

Language chosenLanguage(const QString &commandLineName)
{
    // An empty or unknown name falls through to the next source.
    for (const QString &name : {commandLineName, qEnvironmentVariable("LISTWEAVE_LANGUAGE")}) {
        if (const std::optional<Language> named = languageNamed(name))
            return *named;
    }
    return languageOfLocale(userLanguageLocale());
}

void matchLocaleFormatsTo(Language language)
{
    // Nothing changes when the first of LC_ALL, LC_TIME and LANG that is set already gives this
    // language.
    if (languageOfLocale(localeOf({"LC_ALL", "LC_TIME", "LANG"})) == language)
        return;
    const QByteArray locale = language == Language::Chinese ? "zh_CN.UTF-8" : "en_US.UTF-8";
    // LC_ALL overrides every category, so it is the one to change where it is set.
    qputenv(qEnvironmentVariableIsEmpty("LC_ALL") ? "LC_TIME" : "LC_ALL", locale);
}
