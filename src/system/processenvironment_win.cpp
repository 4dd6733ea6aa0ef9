/*
 * qputenv changes only this process's environment and what it starts afterwards.
 */
#include "system/processenvironment.h"

#include <QtGlobal>

void prepareProcessEnvironment()
{
    qputenv("QT_ENABLE_REGEXP_JIT", "0");
}
