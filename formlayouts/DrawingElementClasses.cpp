/*
 * Tests an object against five classes with dynamic_cast, so an object of a class derived from one
 * of them also passes and a null pointer answers false.
 */
#include "formlayouts/DrawingElementClasses.h"

#include "formlayouts/CFormular_Bitmap.h"
#include "formlayouts/CFormular_Linie.h"
#include "formlayouts/CFormular_Text.h"
#include "formlayouts/CFormular_Zeichenelementgruppe.h"
#include "formlayouts/CLayouteinstellungen.h"

bool IsDrawingElementClass(CObject* object)
{
    return dynamic_cast<CFormular_Text*>(object) || dynamic_cast<CFormular_Linie*>(object) ||
           dynamic_cast<CFormular_Bitmap*>(object) || dynamic_cast<CFormular_Zeichenelementgruppe*>(object) ||
           dynamic_cast<CLayouteinstellungen*>(object);
}
