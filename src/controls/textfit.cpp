#include "textfit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>

#include <algorithm>

namespace {

// The width a group box has for its title: from where its style puts the title to the first
// control inside the box that stands in the title's row, or to the box's right edge. Controls
// are painted over the box, so a longer title would be cut where one begins.
int titleRoom(const QGroupBox *box)
{
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.textAlignment = box->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect title = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    int end = box->width();
    for (const QWidget *child : box->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const QRect place = child->geometry();
        if (!child->isHidden() && place.top() <= title.bottom() && place.bottom() >= title.top()
            && place.right() > title.left())
            end = std::min(end, place.left());
    }
    return end - title.left();
}

// The width a control has for its text, as its style lays it out; -1 for a control whose text
// wraps or which shows no text.
int textRoom(const QWidget *control, QString *text)
{
    if (const auto *button = qobject_cast<const QAbstractButton *>(control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const bool checkBox = qobject_cast<const QCheckBox *>(control) != nullptr;
        *text = button->text().remove(QLatin1Char('&'));
        return button->style()
            ->subElementRect(checkBox ? QStyle::SE_CheckBoxContents : QStyle::SE_PushButtonContents, &option, button)
            .width();
    }
    if (const auto *box = qobject_cast<const QGroupBox *>(control)) {
        *text = box->title().remove(QLatin1Char('&'));
        return text->isEmpty() ? -1 : titleRoom(box);
    }
    const auto *label = qobject_cast<const QLabel *>(control);
    if (!label || label->wordWrap() || label->text().isEmpty())
        return -1;
    *text = label->text();
    return label->contentsRect().width() - 2 * label->margin();
}

// Sets a control's font. A group box's font is also that of the controls inside it that have none
// of their own: they keep the width they have, so that only the title narrows.
void setFittedFont(QWidget *control, const QFont &font)
{
    if (qobject_cast<const QGroupBox *>(control)) {
        for (QWidget *child : control->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            QFont own = child->font();
            own.setStretch(own.stretch()); // set, and so no longer taken from the box
            child->setFont(own);
        }
    }
    control->setFont(font);
}

} // namespace

void fitTextInto(QWidget *control)
{
    QString text;
    const int room = textRoom(control, &text);
    if (room <= 0)
        return;
    QFont font = control->font();
    const bool narrowed = font.stretch() != QFont::AnyStretch;
    font.setStretch(QFont::AnyStretch);
    const int advance = QFontMetrics(font).horizontalAdvance(text);
    if (advance <= room) {
        if (narrowed)
            setFittedFont(control, font);
        return;
    }
    // Glyphs do not all narrow alike, so the first estimate is checked and tightened.
    int stretch = 100 * room / advance;
    do {
        font.setStretch(stretch--);
    } while (stretch > 25 && QFontMetrics(font).horizontalAdvance(text) > room);
    setFittedFont(control, font);
}

void fitTextsInto(QWidget *window)
{
    for (QWidget *control : window->findChildren<QWidget *>())
        fitTextInto(control);
}
