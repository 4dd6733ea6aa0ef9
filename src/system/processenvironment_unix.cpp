/*
 * An empty body, so callers can call prepareProcessEnvironment on every system without a platform
 * check.
 */
#include "system/processenvironment.h"

void prepareProcessEnvironment()
{
}
