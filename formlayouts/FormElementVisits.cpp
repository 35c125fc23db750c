/*
 * Answers a visitor by comparing its class id with those of the XML export and of the drawing
 * visitor. The export writes the element's properties and ends the visit, while drawing still
 * answers false so that the base visit follows. Both paths find the element's class by
 * dynamic_cast; an entry of another class exports an element without values and draws nothing.
 */
#include "formlayouts/FormElementVisits.h"

#include "formlayouts/CFormular_Bitmap.h"
#include "formlayouts/CFormular_Linie.h"
#include "formlayouts/CFormular_Text.h"
#include "formlayouts/CspFormularZeichnen.h"
#include "formlayouts/FormElementDrawing.h"
#include "tree/CXMLExport.h"

namespace {

CStringArray ExportedNames(CTreeEntry* element)
{
    CStringArray names;
    if (auto* text = dynamic_cast<CFormular_Text*>(element))
        text->GetPropertyNames(names);
    else if (auto* line = dynamic_cast<CFormular_Linie*>(element))
        line->GetPropertyNames(names);
    else if (auto* bitmap = dynamic_cast<CFormular_Bitmap*>(element))
        bitmap->GetPropertyNames(names);
    return names;
}

void ExportElement(CTreeEntry* element, CXMLExport* visitor)
{
    CXMLExportWriter* writer = visitor->GetWriter();
    if (!writer)
        return;
    const CString name = element->GetTypeName();
    writer->BeginElement(name);
    for (const CString& property : ExportedNames(element))
        writer->WriteValue(property, element->GetPropertyValue(property));
    writer->EndElement(name);
}

void Draw(CTreeEntry* element, CDC* dc)
{
    if (auto* text = dynamic_cast<CFormular_Text*>(element))
        DrawFormText(text, dc);
    else if (auto* line = dynamic_cast<CFormular_Linie*>(element))
        DrawFormLine(line, dc);
    else if (auto* bitmap = dynamic_cast<CFormular_Bitmap*>(element))
        DrawFormBitmap(bitmap, dc);
}

} // namespace

bool AnswerFormElementVisitor(CTreeEntry* element, CSpider* visitor)
{
    // The id must match exactly, and that match is what justifies the static_casts below. A null
    // visitor counts as id 0 and is left to the base visit.
    const int id = visitor ? visitor->GetClassId() : 0;
    if (id == 0)
        return false;
    if (id == CXMLExport::StaticClassId()) {
        ExportElement(element, static_cast<CXMLExport*>(visitor));
        // The visit counts as complete even when the visitor had no writer and nothing was
        // written.
        return true;
    }
    if (id == CspFormularZeichnen::StaticClassId()) {
        if (CDC* dc = static_cast<CspFormularZeichnen*>(visitor)->GetDC())
            Draw(element, dc);
    }
    return false;
}
