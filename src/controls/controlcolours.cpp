#include "controlcolours.h"

#include "colourvalue.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

namespace {

// The palette roles a control paints its background and its text with. Text boxes and lists
// paint on the base colours; buttons, check boxes and the drive list's box on the button colours,
// around them the window colours; everything else on the window colours.
struct PaintRoles
{
    QList<QPalette::ColorRole> background;
    QList<QPalette::ColorRole> text;
};

PaintRoles paintRoles(const QWidget *control)
{
    if (qobject_cast<const QComboBox *>(control)) // its box and its drop-down list
        return {{QPalette::Button, QPalette::Base, QPalette::Window},
                {QPalette::ButtonText, QPalette::Text, QPalette::WindowText}};
    if (qobject_cast<const QLineEdit *>(control) || qobject_cast<const QAbstractItemView *>(control))
        return {{QPalette::Base}, {QPalette::Text}};
    if (qobject_cast<const QAbstractButton *>(control))
        return {{QPalette::Button, QPalette::Window}, {QPalette::ButtonText, QPalette::WindowText}};
    return {{QPalette::Window}, {QPalette::WindowText}};
}

void setRoles(QWidget *control, const QList<QPalette::ColorRole> &roles, ColourValue colour)
{
    QPalette palette = control->palette();
    for (QPalette::ColorRole role : roles)
        palette.setColor(role, toQColor(colour));
    control->setPalette(palette);
}

} // namespace

ColourValue BackColor(const QWidget *control)
{
    return toColourValue(control->palette().color(paintRoles(control).background.constFirst()));
}

void setBackColor(QWidget *control, ColourValue colour)
{
    const PaintRoles roles = paintRoles(control);
    if (roles.background.contains(QPalette::Window))
        control->setAutoFillBackground(true);
    setRoles(control, roles.background, colour);
}

ColourValue ForeColor(const QWidget *control)
{
    return toColourValue(control->palette().color(paintRoles(control).text.constFirst()));
}

void setForeColor(QWidget *control, ColourValue colour)
{
    setRoles(control, paintRoles(control).text, colour);
}
