#pragma once
// Turns an XML type name into a new, empty object of its class: the type name is the class name without
// the leading "C", compared exactly (case, whole text). The 33 type names of the program are the only
// names answered; a class whose folder is not part of the program yet gives null like an unknown name.

#include "platform/CString.h"

class CObject;

// A new object owned by the caller, or null. "DataNote" gives a CDataNote, which is no tree entry.
CObject* CreateEntryObjectByTypeName(CString typeName);

// The type names in the order they are compared.
const CStringArray& TreeEntryTypeNames();

// Makes the table the tree's factory by type name; the list loaders take only the tree entries.
void RegisterTreeEntryFactory();
