#include "documentbinding.h"

#include "controls/controlcolours.h"
#include "controls/designfonts.h"
#include "controls/listcontrol.h"
#include "controls/shapecontrol.h"
#include "platform/commondialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// The Save As types, counted from 1 as the window's Save As dialog lists them, that write a page
// of each format; every other type writes the design's page.
constexpr int designPageType = 1;
constexpr int modernPageType = 3;

PageFormat formatOfSaveAsType(int type)
{
    return type == modernPageType ? PageFormat::Modern : PageFormat::Classic;
}

int saveAsTypeOf(PageFormat format)
{
    return format == PageFormat::Modern ? modernPageType : designPageType;
}

// The point size a control shows for a size of the document: a page of the design's format holds
// only the HTML size digit, which the control's current size keeps while it writes the same.
qreal shownSize(PageFormat format, float size, qreal current)
{
    return format == PageFormat::Classic && csize(float(current)) == csize(size) ? current : size;
}

} // namespace

DocumentBinding::DocumentBinding(const Controls &controls)
    : m_controls(controls)
{
}

PageDocument DocumentBinding::document() const
{
    PageDocument document = m_document;
    document.cellSettingsKnown = true; // the controls always show them
    PageStyle &style = document.style;
    const Controls &c = m_controls;
    style.pageBackground = BackColor(c.title);
    style.titleColour = ForeColor(c.title);
    style.titleFace = c.title->font().family();
    style.titleSize = float(c.title->font().pointSizeF());
    style.titleText = c.title->text();
    style.tableBackground = BackColor(c.table);
    style.borderColour = c.border->BorderColor();
    style.cellColour = ForeColor(c.table);
    style.cellFace = c.table->font().family();
    style.cellSize = float(c.table->font().pointSizeF());
    style.shortCaptions = c.shortCaptions->checkState() != Qt::Unchecked;
    document.entries = c.entries->entries();
    document.columnText = c.columns->text();
    document.format = formatOfSaveAsType(c.saveAs->FilterIndex);
    return document;
}

void DocumentBinding::show(const PageDocument &document)
{
    const PageStyle &style = document.style;
    const Controls &c = m_controls;
    c.entries->Clear();
    c.entries->addItems(document.entries);
    c.title->setText(style.titleText);
    setBackColor(c.title, style.pageBackground);
    setForeColor(c.title, style.titleColour);
    setFaceAndSize(c.title, style.titleFace, shownSize(document.format, style.titleSize, c.title->font().pointSizeF()));
    setBackColor(c.table, style.tableBackground);
    c.border->setBorderColor(style.borderColour);
    if (document.cellSettingsKnown) {
        setForeColor(c.table, style.cellColour);
        setFaceAndSize(c.table, style.cellFace,
                       shownSize(document.format, style.cellSize, c.table->font().pointSizeF()));
        c.shortCaptions->setChecked(style.shortCaptions);
        // The column text is kept while it gives the page's cells per row, as "2.5" gives 2.
        if (cellsPerRowOf(c.columns->text()) != cellsPerRowOf(document.columnText))
            c.columns->setText(document.columnText);
    }
    c.saveAs->FilterIndex = saveAsTypeOf(document.format);
    m_document = document;
}
