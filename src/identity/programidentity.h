#pragma once

#include <QString>

// The program's name: the main window's caption, the application title of the About box and of
// message boxes without a title of their own.
inline const QString applicationTitle = QStringLiteral("Listweave");

// The program's contact mail address: in every page's footer and in the About box.
inline const QString contactAddress = QStringLiteral("lw@example.org");
