#pragma once
// The entry factory by type name, which the application sets at start-up. The tree's calls to its
// host (the shown entry, the active project and its tree's form) are in tree/TreeHost.h.

#include "platform/CString.h"
#include "tree/TreeHost.h"

#include <functional>

class CTreeEntry;

using TreeEntryFactory = std::function<CTreeEntry*(const CString& typeName)>;

// Answers the function set before.
TreeEntryFactory SetTreeEntryFactory(TreeEntryFactory factory);
// A new empty entry whose type name (its class name without the leading "C") is exactly the text; null
// for any other text. Without a factory of the application's, the registered serialisable classes
// derived from CTreeEntry are looked up by name.
CTreeEntry* CreateTreeEntryByTypeName(const CString& typeName);
