#include "applicationidentity.h"

#include "identity/programidentity.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

void setUpApplicationIdentity(QCoreApplication &application)
{
    QCoreApplication::setApplicationName(applicationTitle);
    QCoreApplication::setApplicationVersion(QStringLiteral(LISTWEAVE_VERSION_TEXT));
    auto *qtTexts = new QTranslator(&application);
    if (qtTexts->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qtTexts);
}
