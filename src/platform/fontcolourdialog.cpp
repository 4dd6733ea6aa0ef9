#include "fontcolourdialog.h"

#include "controls/colourvalue.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QFormLayout>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

struct NamedColour
{
    const char *name;
    ColourValue value;
};

constexpr NamedColour standardColours[] = {
    {QT_TRANSLATE_NOOP("FontColourDialog", "黑色"), 0x000000},
    {QT_TRANSLATE_NOOP("FontColourDialog", "褐红色"), 0x000080},
    {QT_TRANSLATE_NOOP("FontColourDialog", "绿色"), 0x008000},
    {QT_TRANSLATE_NOOP("FontColourDialog", "橄榄色"), 0x008080},
    {QT_TRANSLATE_NOOP("FontColourDialog", "藏青色"), 0x800000},
    {QT_TRANSLATE_NOOP("FontColourDialog", "紫色"), 0x800080},
    {QT_TRANSLATE_NOOP("FontColourDialog", "深青色"), 0x808000},
    {QT_TRANSLATE_NOOP("FontColourDialog", "灰色"), 0x808080},
    {QT_TRANSLATE_NOOP("FontColourDialog", "银色"), 0xC0C0C0},
    {QT_TRANSLATE_NOOP("FontColourDialog", "红色"), 0x0000FF},
    {QT_TRANSLATE_NOOP("FontColourDialog", "酸橙色"), 0x00FF00},
    {QT_TRANSLATE_NOOP("FontColourDialog", "黄色"), 0x00FFFF},
    {QT_TRANSLATE_NOOP("FontColourDialog", "蓝色"), 0xFF0000},
    {QT_TRANSLATE_NOOP("FontColourDialog", "紫红色"), 0xFF00FF},
    {QT_TRANSLATE_NOOP("FontColourDialog", "水绿色"), 0xFFFF00},
    {QT_TRANSLATE_NOOP("FontColourDialog", "白色"), 0xFFFFFF},
};

QIcon swatch(ColourValue value)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(toQColor(value));
    return QIcon(pixmap);
}

} // namespace

FontColourDialog::FontColourDialog(const FontChoice &initial, bool offerColours, QWidget *parent)
    : QDialog(parent)
    , m_fonts(new QFontDialog(this))
    , m_initial(initial)
{
    setWindowTitle(tr("字体"));
    // The dialog lists installed families: it opens on the one that shows the face.
    QFont font(QFontInfo(QFont(initial.name)).family());
    font.setPointSizeF(initial.size);
    m_fonts->setWindowFlags(Qt::Widget);
    m_fonts->setOptions(QFontDialog::NoButtons);
    m_fonts->setCurrentFont(font);
    m_shownInitially = m_fonts->currentFont();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_fonts);
    if (offerColours) {
        m_colours = new QComboBox(this);
        for (const NamedColour &colour : standardColours)
            m_colours->addItem(swatch(colour.value), tr(colour.name), colour.value);
        // A colour outside the list is offered as it is, so OK without a choice keeps it.
        if (m_colours->findData(initial.colour) < 0)
            m_colours->addItem(swatch(initial.colour), tr("自定义"), initial.colour);
        m_colours->setCurrentIndex(m_colours->findData(initial.colour));
        auto *effects = new QFormLayout;
        effects->addRow(tr("颜色(&C):"), m_colours);
        layout->addLayout(effects);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Enter and Esc reach the embedded font dialog first; they close this whole dialog.
    connect(m_fonts, &QDialog::accepted, this, &QDialog::accept);
    connect(m_fonts, &QDialog::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

FontChoice FontColourDialog::choice() const
{
    // The dialog shows a face by the installed family that stands for it and offers whole point
    // sizes; what the user left as it was keeps its original name and size (26.25 stays 26.25).
    const QFont font = m_fonts->currentFont();
    const QString name = font.family() == m_shownInitially.family() ? m_initial.name : font.family();
    const float size = font.pointSizeF() == m_shownInitially.pointSizeF() ? m_initial.size : float(font.pointSizeF());
    const ColourValue colour = m_colours ? m_colours->currentData().value<ColourValue>() : m_initial.colour;
    return {name, size, colour};
}

#include "moc_fontcolourdialog.cpp"
