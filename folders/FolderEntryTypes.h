#pragma once
// The entry types of this folder, for the application's start-up: the factory by type name and the
// clipboard formats.

#include "platform/CString.h"

class CTreeEntry;

// A new empty "Ordner", "Mappe" or "Mappeneintrag"; null for any other type name.
CTreeEntry* CreateFolderEntryByTypeName(const CString& typeName);
// Registers the two clipboard formats of each of the three types; may be called any number of times.
void RegisterFolderEntryTypes();
