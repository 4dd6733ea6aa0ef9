/*
 * Lowering the highest first leaves the first control lowest, so the given order is kept.
 */
#include "graphicalcontrols.h"

#include <QWidget>

void placeBeneathWindowedControls(const QList<QWidget *> &graphicalControls)
{
    for (auto control = graphicalControls.crbegin(); control != graphicalControls.crend(); ++control)
        (*control)->lower();
}
