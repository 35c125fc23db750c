#include "formlayouts/FormLayoutPaste.h"

#include "formlayouts/CFormular_Bitmap.h"
#include "formlayouts/CFormular_Linie.h"
#include "formlayouts/CFormular_Text.h"
#include "formlayouts/CFormular_Zeichenelementgruppe.h"
#include "formlayouts/CLayouteinstellungen.h"
#include "platform/CException.h"
#include "platform/ClipboardFormats.h"
#include "tree/CTreeDocument.h"
#include "tree/CTreeEntry.h"

std::optional<bool> BuildOnTrial(const TrialBuilder& build, const QMimeData* data, CTreeEntry* parent)
{
    CTreeEntry* trial = nullptr;
    try {
        trial = build(data, parent);
    } catch (const CException&) {
        return std::nullopt;
    }
    if (!trial)
        return false;
    try {
        delete trial;
    } catch (const CException&) {
        return false;
    }
    return true;
}

bool FirstOfferedFormatBuilds(CTreeEntry* entry, const QMimeData* data,
                              std::initializer_list<TrialFormat> formats, bool refreshEach)
{
    CTreeDocument* document = FindTreeDocument(entry);
    if (!document)
        return false;
    if (!refreshEach)
        RefreshAllViews(document);
    for (const TrialFormat& trial : formats) {
        if (refreshEach)
            RefreshAllViews(document);
        const UINT format = RegisterClipboardFormat(trial.format);
        if (!format || !HasClipboardFormat(data, format))
            continue;
        const std::optional<bool> built = BuildOnTrial(trial.build, data, entry);
        if (built)
            return *built;
    }
    return false;
}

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
