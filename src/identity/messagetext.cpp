/*
 * Returns a copy of the text with each Unicode control character replaced by U+FFFD.
 */
#include "messagetext.h"

QString withControlsShown(QString text)
{
    for (QChar &c : text) {
        if (c.category() == QChar::Other_Control)
            c = QChar::ReplacementCharacter;
    }
    return text;
}
