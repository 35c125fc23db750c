/*
 * Looks a name up in the entry's own texts first and passes a name not found there to the common
 * property functions, so a text hides a common property of the same name.
 */
#include "folders/TextEntryProperties.h"

#include "tree/CTreeEntry.h"
#include "tree/TreeEntryProperties.h"

CString TextEntryProperties::Get(const CString& name) const
{
    for (const NamedText& text : texts) {
        if (name == text.name)
            return *text.value;
    }
    CString value;
    GetCommonPropertyValue(entry, name, currentVersion, storeVersion, value);
    return value;
}

// Const although it writes: the new text goes through the pointer held in NamedText, outside this
// object.
bool TextEntryProperties::Set(const CString& name, const CString& value) const
{
    for (const NamedText& text : texts) {
        if (name == text.name) {
            *text.value = value;
            return true;
        }
    }
    return SetCommonPropertyValue(entry, name, value, currentVersion, storeVersion);
}

CString TextEntryProperties::ReplacePlaceholders(const CString& text) const
{
    CStringArray names;
    for (const NamedText& named : texts)
        names.Add(named.name);
    names.Add("CurrentVersion_" + entry->GetTypeName());
    names.Add("StoreVersion_" + entry->GetTypeName());
    return ReplacePropertyPlaceholders(entry, text, names);
}
