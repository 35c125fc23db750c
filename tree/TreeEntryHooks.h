#pragma once
// What the tree needs of the application, which sets these functions at start-up: the entry factory
// by type name, the entry the active project tree shows, and the clearing of the current tree entry.

#include "platform/CString.h"

#include <functional>

class CTreeDocument;
class CTreeEntry;
class CTreeFormView;

using TreeEntryFactory = std::function<CTreeEntry*(const CString& typeName)>;
using ShownEntryFunction = std::function<CTreeEntry*()>;
using ClearCurrentEntryFunction = std::function<void()>;
using ActiveTreeDocumentFunction = std::function<CTreeDocument*()>;
using ProjectTreeFormFunction = std::function<CTreeFormView*()>;
using RefreshEntryInProjectTreeFunction = std::function<void(CTreeEntry* entry, CTreeEntry* other)>;

// Answers the function set before.
TreeEntryFactory SetTreeEntryFactory(TreeEntryFactory factory);
// A new empty entry whose type name (its class name without the leading "C") is exactly the text; null
// for any other text. Without a factory of the application's, the registered serialisable classes
// derived from CTreeEntry are looked up by name.
CTreeEntry* CreateTreeEntryByTypeName(const CString& typeName);

// The entry of the selected item of the active project tree, or the root of the active document when
// no item is selected; null without an active project tree.
void SetShownEntryFunction(ShownEntryFunction function);
CTreeEntry* GetShownEntry();
void SetClearCurrentEntryFunction(ClearCurrentEntryFunction function);
void ClearCurrentTreeEntry();

// The project of the main window's active project window; null without one.
void SetActiveTreeDocumentFunction(ActiveTreeDocumentFunction function);
CTreeDocument* GetActiveTreeDocument();
// The form beside the active project tree; null without one.
void SetProjectTreeFormFunction(ProjectTreeFormFunction function);
CTreeFormView* GetActiveProjectTreeForm();
// Collapses the item of the other entry (the entry when other is null) in the active project tree and
// inserts its children anew; nothing without an active project tree.
void SetRefreshEntryInProjectTreeFunction(RefreshEntryInProjectTreeFunction function);
void RefreshEntryInProjectTree(CTreeEntry* entry, CTreeEntry* other = nullptr);
