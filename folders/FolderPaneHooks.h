#pragma once
// What the folders' search walks need of the panes above them, registered by the application at
// start-up. Unset, a hit or a list entry goes nowhere.

#include "platform/CString.h"

#include <functional>

class CTreeEntry;

using AddSearchHitFunction =
    std::function<void(const CString& text1, const CString& text2, const CString& text3, const CString& text4,
                       CTreeEntry* entry)>;
using AddFolderListEntryFunction =
    std::function<void(const CString& key, const CString& itemText, CTreeEntry* entry)>;

// A row of the search pane's result list, bound to the entry.
void SetAddSearchHitFunction(AddSearchHitFunction function);
void AddSearchHit(const CString& text1, const CString& text2, const CString& text3, const CString& text4,
                  CTreeEntry* entry);
// An item of the folder list pane, bound to the entry.
void SetAddFolderListEntryFunction(AddFolderListEntryFunction function);
void AddFolderListEntry(const CString& key, const CString& itemText, CTreeEntry* entry);
