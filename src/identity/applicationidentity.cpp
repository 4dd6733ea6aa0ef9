/*
 * Sets the program's name, version and default locale, and installs the one translator that the
 * chosen language needs.
 */
#include "applicationidentity.h"

#include "identity/programidentity.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

void installTranslation(QCoreApplication &application, const QString &name, const QString &folder)
{
    // Parented to the application, so an installed translator lives as long as the application
    // does; one that fails to load is deleted at once.
    auto *translator = new QTranslator(&application);
    if (translator->load(name, folder))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace

void setUpApplicationIdentity(QCoreApplication &application, Language language)
{
    QCoreApplication::setApplicationName(applicationTitle);
    QCoreApplication::setApplicationVersion(QStringLiteral(LISTWEAVE_VERSION_TEXT));
    // The program's texts are written in Chinese; Qt's own are written in English.
    if (language == Language::Chinese) {
        QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
        installTranslation(application, QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    } else {
        const QLocale system = QLocale::system();
        // An English system locale such as en_GB keeps its own formats; any other system locale
        // gets US English.
        QLocale::setDefault(system.language() == QLocale::English ? system : QLocale(QLocale::English, QLocale::UnitedStates));
        installTranslation(application, QStringLiteral("listweave_en"), QStringLiteral(":/i18n"));
    }
}
