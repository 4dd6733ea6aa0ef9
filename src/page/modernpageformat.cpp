/*
 * Loads the modern page's template from the program's resources on the first call and returns that
 * same template to every caller; without the resource the program stops.
 */
#include "modernpageformat.h"

#include <QFile>

const PageTemplate &ModernPageFormat::pageTemplate()
{
    // A function-local static is built once, even when threads call at the same time.
    static const PageTemplate text = [] {
        QFile file(QStringLiteral(":/modern/page.html"));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("The modern page's template is missing from the program");
        return PageTemplate(file.readAll());
    }();
    return text;
}
