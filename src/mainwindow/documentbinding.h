#pragma once

#include "page/pagedocument.h"

class CommonDialog;
class ListControl;
class QCheckBox;
class QLabel;
class QLineEdit;
class QWidget;
class ShapeControl;

// The window's page document and the controls that show it, mapped both ways in this one place.
// The controls hold what the user sees and changes; the binding holds the rest of the document:
// how links are written, whether the title is plain text, the footer's address.
class DocumentBinding
{
public:
    struct Controls
    {
        QLineEdit *columns;      // the column text
        QLineEdit *title;        // title text, page background, title colour and font
        QLabel *table;           // table background, cell colour and font
        ShapeControl *border;    // border colour
        QCheckBox *shortCaptions;
        ListControl *entries;
        CommonDialog *saveAs;    // the format, by the Save As type chosen last
    };

    explicit DocumentBinding(const Controls &controls);

    // The document as the controls show it now.
    PageDocument document() const;

    // Shows document on the controls. The first document shown is shown as it is. Of one shown
    // after, a font size written as an HTML size digit keeps the control's size while that writes
    // the same digit, and the column text is kept while it gives the same cells a row; settings the
    // page does not hold keep theirs.
    void show(const PageDocument &document);

private:
    // The point size control shows for a size of document: a page of the design's format holds
    // only the HTML size digit, which the size the control shows of an earlier document keeps
    // while it writes the same.
    qreal shownSize(const PageDocument &document, float size, const QWidget *control) const;

    Controls m_controls;
    PageDocument m_document; // what no control shows; the rest is refreshed from the controls
    // Whether the controls show a document yet: until then their sizes and texts are Qt's, none
    // of them the user's to keep.
    bool m_showsDocument = false;
};
