#pragma once

#include <QString>

// The program's contact mail address: in every page's footer and in the About box.
inline const QString contactAddress = QStringLiteral("lw@example.org");
