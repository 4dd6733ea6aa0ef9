/*
 * Maps the design's Windows font names onto installed CJK fonts, and builds fonts or adjusts them
 * by face and point size.
 */
#include "designfonts.h"

#include <QApplication>
#include <QWidget>

void installDesignFontSubstitutions()
{
    const QStringList song = {QStringLiteral("AR PL UMing CN"), QStringLiteral("WenQuanYi Zen Hei")};
    // Each list is tried in order. 楷体_GB2312 falls back to the first 宋体 substitute.
    QFont::insertSubstitutions(QStringLiteral("楷体_GB2312"), {QStringLiteral("AR PL UKai CN"), song.first()});
    QFont::insertSubstitutions(QStringLiteral("宋体"), song);
    QFont::insertSubstitutions(QStringLiteral("幼圆"), {QStringLiteral("WenQuanYi Zen Hei"), song.first()});

    // Controls without a font of their own show Chinese captions in a CJK font, put first once.
    const QString cjkFace = QStringLiteral("WenQuanYi Zen Hei");
    QFont uiFont = QApplication::font();
    // A second call finds the CJK face first and returns, so the fallbacks are never stacked
    // twice.
    if (uiFont.family() == cjkFace)
        return;
    uiFont.setFamilies({cjkFace, QStringLiteral("AR PL UMing CN"), uiFont.family()});
    QApplication::setFont(uiFont);
}

QFont designFont(const QString &face, qreal points, bool bold)
{
    QFont font(face);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

void setFaceAndSize(QWidget *target, const QString &face, qreal points)
{
    QFont font = target->font();
    font.setFamily(face);
    // Only the family and size change, so bold and italic stay as they are.
    font.setPointSizeF(points);
    target->setFont(font);
}
