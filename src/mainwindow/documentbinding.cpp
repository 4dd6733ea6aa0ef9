/*
 * Maps a PageDocument onto the window's controls and reads it back from them. document() starts
 * from the copy kept by the last show() and overwrites every field a control holds, so fields no
 * control shows pass through unchanged. show() fills the controls, then stores the document and
 * marks that one is shown. Later calls then keep a control's font size or column text when the new
 * page would write the same value. shownSize decides the font case, and the two helpers translate
 * between the Save As dialog's type index and the page format.
 */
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

// FilterIndex 3 gives Modern; index 1, index 2 (all files), or any other index gives Classic.
PageFormat formatOfSaveAsType(int type)
{
    return type == modernPageType ? PageFormat::Modern : PageFormat::Classic;
}

// Classic always maps back to type 1, so a Classic page shown after the user picked type 2 sets
// the dialog to type 1.
int saveAsTypeOf(PageFormat format)
{
    return format == PageFormat::Modern ? modernPageType : designPageType;
}

} // namespace

DocumentBinding::DocumentBinding(const Controls &controls)
    : m_controls(controls)
{
}

PageDocument DocumentBinding::document() const
{
    // Starting from the stored copy lets fields without a control, such as the footer's address,
    // survive the round trip.
    PageDocument document = m_document;
    document.cellSettingsKnown = true; // the controls always show them
    PageStyle &style = document.style;
    PageLook &look = style.look;
    const Controls &c = m_controls;
    look.pageBackground = BackColor(c.title);
    look.titleColour = ForeColor(c.title);
    look.titleFace = c.title->font().family();
    look.titleSize = float(c.title->font().pointSizeF());
    style.titleText = c.title->text();
    look.tableBackground = BackColor(c.table);
    look.borderColour = c.border->BorderColor();
    look.cellColour = ForeColor(c.table);
    look.cellFace = c.table->font().family();
    look.cellSize = float(c.table->font().pointSizeF());
    // A partially checked box also counts as checked.
    style.shortCaptions = c.shortCaptions->checkState() != Qt::Unchecked;
    document.entries = c.entries->entries();
    document.columnText = c.columns->text();
    document.format = formatOfSaveAsType(c.saveAs->FilterIndex);
    return document;
}

void DocumentBinding::show(const PageDocument &document)
{
    Q_ASSERT_X(m_showsDocument || document.cellSettingsKnown, "DocumentBinding::show",
               "the first document shown gives every control its setting");
    const PageStyle &style = document.style;
    const PageLook &look = style.look;
    const Controls &c = m_controls;
    // The list is cleared first, so it holds exactly the document's entries in the document's
    // order.
    c.entries->Clear();
    c.entries->addItems(document.entries);
    c.title->setText(style.titleText);
    setBackColor(c.title, look.pageBackground);
    setForeColor(c.title, look.titleColour);
    setFaceAndSize(c.title, look.titleFace, shownSize(document, look.titleSize, c.title));
    setBackColor(c.table, look.tableBackground);
    c.border->setBorderColor(look.borderColour);
    // Without cell settings, the cell colour, cell font, short captions and column text keep what
    // the controls already show.
    if (document.cellSettingsKnown) {
        setForeColor(c.table, look.cellColour);
        setFaceAndSize(c.table, look.cellFace, shownSize(document, look.cellSize, c.table));
        c.shortCaptions->setChecked(style.shortCaptions);
        // The column text is kept while it gives the page's cells per row, as "2.5" gives 2.
        if (!m_showsDocument || cellsPerRowOf(c.columns->text()) != cellsPerRowOf(document.columnText))
            c.columns->setText(document.columnText);
    }
    // Setting the Save As type here means the next Generate writes the shown page's format unless
    // the user picks another type.
    c.saveAs->FilterIndex = saveAsTypeOf(document.format);
    // Stored only after the controls are set; document() then rebuilds the same non-control fields
    // from it.
    m_document = document;
    m_showsDocument = true;
}

qreal DocumentBinding::shownSize(const PageDocument &document, float size, const QWidget *control) const
{
    // For example, a Classic page whose size writes the same csize digit as the control's 11.5 pt
    // keeps 11.5. A Modern page, the first document shown, or a different digit takes the
    // document's size as given.
    const qreal current = control->font().pointSizeF();
    const bool keepsCurrent =
        m_showsDocument && document.format == PageFormat::Classic && csize(float(current)) == csize(size);
    return keepsCurrent ? current : size;
}
