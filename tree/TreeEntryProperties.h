#pragma once
// What every entry class shares in its properties: the version properties "CurrentVersion_" and
// "StoreVersion_" followed by the type name, "DataNoteId", the "[name]" placeholders of plain texts, and
// the "<<name>>" placeholders of RTF texts filled from the entry and its ancestors.

#include "platform/CString.h"

class CTreeEntry;

// "CurrentVersion_<type>" and "StoreVersion_<type>" as decimal text, "DataNoteId" as the note's number
// or "-" without a note. False for any other name (the value is left alone).
bool GetCommonPropertyValue(CTreeEntry* entry, const CString& name, int currentVersion, int storeVersion,
                            CString& value);
// Sets the version properties from decimal text (no number gives 0); "DataNoteId" cannot be set.
// False for any other name.
bool SetCommonPropertyValue(CTreeEntry* entry, const CString& name, const CString& value, int& currentVersion,
                            int& storeVersion);

// Every "[name]" of each of the names, case-sensitive, replaced by the entry's value of the property.
CString ReplacePropertyPlaceholders(CTreeEntry* entry, const CString& text, const CStringArray& names);

// The RTF form of a value: "\", "{" and "}" escaped, "<" and ">" and characters above 127 written as
// escapes, so that an inserted value shows as it is and never forms a placeholder again; a line end
// "\n" becomes "\par ".
CString RtfEscapePropertyValue(const CString& value);
// The property name a raw RTF placeholder name stands for: "_" as blanks, the umlaut escapes decoded,
// control words removed, runs of blanks made one.
CString RtfPlaceholderPropertyName(const CString& rawName);
// Fills the "<<name>>", "<<-name>>" and "<<name>>@" placeholders of the RTF text with the values the
// property request finds from the entry upwards. With markUnknown a name nobody knows leaves its
// placeholder as it was, otherwise the placeholder goes.
CString FillRtfPlaceholders(CTreeEntry* entry, const CString& rtf, int markUnknown);
