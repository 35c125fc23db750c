/*
 * Maps each element kind to its class, once for pasting and once for creating, and leaves the work
 * to the templates PasteFirstAs and AddNewElementAs. Both switches list the kinds without a
 * default, so a compiler that checks enum switches can point out a kind added to the enum but not
 * here.
 */
#include "formlayouts/FormLayoutElementKinds.h"

#include "formlayouts/CFormular_Bitmap.h"
#include "formlayouts/CFormular_Linie.h"
#include "formlayouts/CFormular_Text.h"
#include "formlayouts/CFormular_Zeichenelementgruppe.h"
#include "formlayouts/CLayouteinstellungen.h"
#include "formlayouts/FormLayoutCommands.h"

CTreeEntry* PasteFirstOfKinds(const QMimeData* data, CTreeEntry* container, CObArray** listHolder,
                              std::initializer_list<ElementKind> kinds)
{
    // The order of the kinds is their priority: a kind that yields null passes on to the next, and
    // the first entry pasted ends the loop, so one call answers at most one entry. An empty list
    // answers null.
    for (ElementKind kind : kinds) {
        CTreeEntry* pasted = nullptr;
        switch (kind) {
        case ElementKind::Text:
            pasted = PasteFirstAs<CFormular_Text>(data, container, listHolder);
            break;
        case ElementKind::Line:
            pasted = PasteFirstAs<CFormular_Linie>(data, container, listHolder);
            break;
        case ElementKind::Bitmap:
            pasted = PasteFirstAs<CFormular_Bitmap>(data, container, listHolder);
            break;
        case ElementKind::Group:
            pasted = PasteFirstAs<CFormular_Zeichenelementgruppe>(data, container, listHolder);
            break;
        case ElementKind::Settings:
            pasted = PasteFirstAs<CLayouteinstellungen>(data, container, listHolder);
            break;
        }
        if (pasted)
            return pasted;
    }
    return nullptr;
}

CTreeEntry* AddNewOfKind(CTreeEntry* container, CObArray** listHolder, ElementKind kind)
{
    switch (kind) {
    case ElementKind::Text:
        return AddNewElementAs<CFormular_Text>(container, listHolder);
    case ElementKind::Line:
        return AddNewElementAs<CFormular_Linie>(container, listHolder);
    case ElementKind::Bitmap:
        return AddNewElementAs<CFormular_Bitmap>(container, listHolder);
    case ElementKind::Group:
        return AddNewElementAs<CFormular_Zeichenelementgruppe>(container, listHolder);
    case ElementKind::Settings:
        return AddNewElementAs<CLayouteinstellungen>(container, listHolder);
    }
    // Reached only by a value outside the named kinds, since each of those returns inside the
    // switch.
    return nullptr;
}
