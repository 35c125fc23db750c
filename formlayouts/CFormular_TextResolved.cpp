/*
 * Hands the raw text to the shared resolver, with this element as its starting point.
 */
#include "formlayouts/CFormular_Text.h"

#include "formlayouts/ResolvePlaceholders.h"

CString CFormular_Text::GetResolvedText()
{
    return ResolvePlaceholders(this, m_Text);
}
