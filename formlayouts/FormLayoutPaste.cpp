/*
 * Tests whether the data can be pasted as a drawing element by giving FirstOfferedFormatBuilds
 * five trials, each pairing a class with the name of its XML format. Another element class needs a
 * trial of its own here to be accepted.
 */
#include "formlayouts/FormLayoutPaste.h"

#include "formlayouts/CFormular_Bitmap.h"
#include "formlayouts/CFormular_Linie.h"
#include "formlayouts/CFormular_Text.h"
#include "formlayouts/CFormular_Zeichenelementgruppe.h"
#include "formlayouts/CLayouteinstellungen.h"

int CanPasteDrawingElement(CTreeEntry* entry, const QMimeData* data)
{
    return FirstOfferedFormatBuilds(
               entry, data,
               {Trial<CFormular_Text>("Formular_Text_xml"), Trial<CFormular_Linie>("Formular_Linie_xml"),
                Trial<CFormular_Bitmap>("Formular_Bitmap_xml"),
                Trial<CFormular_Zeichenelementgruppe>("Formular_Zeichenelementgruppe_xml"),
                Trial<CLayouteinstellungen>("Layouteinstellungen_xml")},
               true)
               ? 1
               : 0;
}
