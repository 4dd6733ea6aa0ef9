#pragma once

// What a shown window paints, read from its grab, and which of its texts do not fit inside what
// their controls paint. Looks are checked on these, not on the properties that were set.

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

class PaintedWindow
{
public:
    explicit PaintedWindow(QWidget *window)
        : m_window(window)
        , m_image(window->grab().toImage())
    {
    }

    // The colour painted at a point given in a control's own coordinates.
    QColor at(const QWidget *control, QPoint point) const
    {
        return m_image.pixelColor(control->mapTo(m_window, point));
    }
    const QImage &image() const { return m_image; }

    // Keeps the painting as an artefact to look at, in the system's temporary folder, never in the
    // folder a test was started from: listweave-artefacts/<name>.png.
    bool saveArtefact(const QString &name) const
    {
        const QDir folder(QDir::temp().filePath(QStringLiteral("listweave-artefacts")));
        return folder.mkpath(QStringLiteral(".")) && m_image.save(folder.filePath(name + QStringLiteral(".png")));
    }

private:
    QWidget *m_window;
    QImage m_image;
};

// A point of a control where the design gives the colour painted.
struct Sample
{
    QString name;
    const QWidget *control;
    QPoint point; // in the control's coordinates; negative: from its right or bottom edge
    QColor expected;
};

// The samples whose painted colour differs from the design's, one line each.
inline QStringList wrongColours(const PaintedWindow &painted, const QList<Sample> &samples)
{
    QStringList wrong;
    for (const Sample &sample : samples) {
        const QPoint point(sample.point.x() < 0 ? sample.control->width() + sample.point.x() : sample.point.x(),
                           sample.point.y() < 0 ? sample.control->height() + sample.point.y() : sample.point.y());
        const QColor colour = painted.at(sample.control, point);
        if (colour != sample.expected)
            wrong << QStringLiteral("%1 paints %2, the design gives %3")
                         .arg(sample.name, colour.name(), sample.expected.name());
    }
    return wrong;
}

namespace PaintedWindowDetail {

// The rectangle a control lays its text out in, as its style paints it.
inline QRect textArea(const QWidget *control)
{
    if (const auto *button = qobject_cast<const QAbstractButton *>(control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const bool checkBox = qobject_cast<const QCheckBox *>(control) != nullptr;
        return button->style()->subElementRect(checkBox ? QStyle::SE_CheckBoxContents : QStyle::SE_PushButtonContents,
                                               &option, button);
    }
    const auto *label = qobject_cast<const QLabel *>(control);
    return label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
}

inline QString shownText(const QWidget *control)
{
    QString text = qobject_cast<const QAbstractButton *>(control)
                       ? static_cast<const QAbstractButton *>(control)->text()
                       : static_cast<const QLabel *>(control)->text();
    return text.remove(QLatin1Char('&'));
}

} // namespace PaintedWindowDetail

namespace PaintedWindowDetail {

// A window's labels, buttons and check boxes that show a text.
inline QList<const QWidget *> textControls(const QWidget *window)
{
    QList<const QWidget *> controls;
    for (const QWidget *child : window->findChildren<QWidget *>()) {
        if ((qobject_cast<const QAbstractButton *>(child) || qobject_cast<const QLabel *>(child))
            && !shownText(child).isEmpty())
            controls << child;
    }
    return controls;
}

} // namespace PaintedWindowDetail

// The texts of a window's labels, buttons and check boxes that do not fit inside their controls,
// measured with each control's own font; empty when every text fits.
inline QStringList clippedTexts(const QWidget *window)
{
    QStringList clipped;
    for (const QWidget *control : PaintedWindowDetail::textControls(window)) {
        const QString text = PaintedWindowDetail::shownText(control);
        const QRect area = PaintedWindowDetail::textArea(control);
        const QFontMetrics metrics(control->font());
        const auto *label = qobject_cast<const QLabel *>(control);
        const QRect needed = label && label->wordWrap()
                                 ? metrics.boundingRect(area, Qt::TextWordWrap | int(label->alignment()), text)
                                 : QRect(area.topLeft(), QSize(metrics.horizontalAdvance(text), metrics.tightBoundingRect(text).height()));
        if (needed.width() > area.width() || needed.height() > area.height())
            clipped << QStringLiteral("“%1” needs %2×%3, has %4×%5")
                           .arg(text).arg(needed.width()).arg(needed.height()).arg(area.width()).arg(area.height());
    }
    return clipped;
}

// The texts that a window paints narrowed though they fit inside their controls in the same font
// at its full width; empty when only the texts that need it are narrowed.
inline QStringList needlesslyNarrowedTexts(const QWidget *window)
{
    QStringList narrowed;
    for (const QWidget *control : PaintedWindowDetail::textControls(window)) {
        QFont fullWidth = control->font();
        if (fullWidth.stretch() == QFont::AnyStretch)
            continue;
        fullWidth.setStretch(QFont::AnyStretch);
        const QString text = PaintedWindowDetail::shownText(control);
        const int needed = QFontMetrics(fullWidth).horizontalAdvance(text);
        const int room = PaintedWindowDetail::textArea(control).width();
        if (needed <= room)
            narrowed << QStringLiteral("“%1” is narrowed to %2%, needs %3 of %4 at full width")
                            .arg(text).arg(control->font().stretch()).arg(needed).arg(room);
    }
    return narrowed;
}
