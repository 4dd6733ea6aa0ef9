#include "textfit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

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
    const auto *label = qobject_cast<const QLabel *>(control);
    if (!label || label->wordWrap() || label->text().isEmpty())
        return -1;
    *text = label->text();
    return label->contentsRect().width() - 2 * label->margin();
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
            control->setFont(font);
        return;
    }
    // Glyphs do not all narrow alike, so the first estimate is checked and tightened.
    int stretch = 100 * room / advance;
    do {
        font.setStretch(stretch--);
    } while (stretch > 25 && QFontMetrics(font).horizontalAdvance(text) > room);
    control->setFont(font);
}

void fitTextsInto(QWidget *window)
{
    for (QWidget *control : window->findChildren<QWidget *>())
        fitTextInto(control);
}
