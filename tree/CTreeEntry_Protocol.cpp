// The base answers of the properties and placeholders, which the entry classes fill in. Each answer is
// the neutral one, so a plain CTreeEntry is a complete, if empty, entry.

#include "tree/CTreeEntry.h"
#include "tree/TreeEntryProperties.h"

CString CTreeEntry::GetPropertyValue(const CString& /*name*/)
{
    return CString();
}

CString CTreeEntry::ReplacePlaceholders(const CString& text)
{
    return text;
}

CString CTreeEntry::ReplacePlaceholdersRtf(const CString& text, int markUnknown)
{
    return FillRtfPlaceholders(this, text, markUnknown);
}

int CTreeEntry::SetPropertyValue(const CString& /*name*/, const CString& /*value*/)
{
    return 0;
}
