#pragma once
// The properties of the binder and the binder item: their texts by name, then the version properties
// of the type and "DataNoteId". Placeholders exist for the texts and the two version properties.

#include "platform/CString.h"

#include <vector>

class CTreeEntry;

struct NamedText
{
    const char* name;
    CString* value;
};

struct TextEntryProperties
{
    CTreeEntry* entry;
    std::vector<NamedText> texts;
    int& currentVersion;
    int& storeVersion;

    CString Get(const CString& name) const;
    // False for a name that cannot be set.
    bool Set(const CString& name, const CString& value) const;
    CString ReplacePlaceholders(const CString& text) const;
};
