/*
 * Chooses the class of a copy by testing the source against five classes in turn and leaves the
 * work to AddFullCopy for the first match. A null source matches no cast, so it answers null like
 * an entry of another class, and nothing is added to the list.
 */
#include "formlayouts/FormLayoutAddChild.h"

#include "formlayouts/CFormular_Bitmap.h"
#include "formlayouts/CFormular_Linie.h"
#include "formlayouts/CFormular_Text.h"
#include "formlayouts/CFormular_Zeichenelementgruppe.h"
#include "formlayouts/CLayouteinstellungen.h"

CTreeEntry* AddElementCopy(CTreeEntry* parent, CObArray** elementList, CTreeEntry* source)
{
    if (dynamic_cast<CFormular_Bitmap*>(source))
        return AddFullCopy<CFormular_Bitmap>(parent, elementList, source);
    if (dynamic_cast<CFormular_Linie*>(source))
        return AddFullCopy<CFormular_Linie>(parent, elementList, source);
    if (dynamic_cast<CFormular_Text*>(source))
        return AddFullCopy<CFormular_Text>(parent, elementList, source);
    if (dynamic_cast<CFormular_Zeichenelementgruppe*>(source))
        return AddFullCopy<CFormular_Zeichenelementgruppe>(parent, elementList, source);
    if (dynamic_cast<CLayouteinstellungen*>(source))
        return AddFullCopy<CLayouteinstellungen>(parent, elementList, source);
    return nullptr;
}
