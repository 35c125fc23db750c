/*
 * Passes search hits and folder list entries to two separately set callbacks, each held in a
 * function-local static, and drops them without a message while the callback is empty.
 */
#include "folders/FolderPaneHooks.h"

namespace {

AddSearchHitFunction& SearchHit()
{
    static AddSearchHitFunction function;
    return function;
}

AddFolderListEntryFunction& FolderListEntry()
{
    static AddFolderListEntryFunction function;
    return function;
}

} // namespace

void SetAddSearchHitFunction(AddSearchHitFunction function)
{
    // Setting an empty function switches the delivery off again, because AddSearchHit tests the
    // slot at each call.
    SearchHit() = std::move(function);
}

void AddSearchHit(const CString& text1, const CString& text2, const CString& text3, const CString& text4,
                  CTreeEntry* entry)
{
    if (SearchHit())
        SearchHit()(text1, text2, text3, text4, entry);
}

void SetAddFolderListEntryFunction(AddFolderListEntryFunction function)
{
    FolderListEntry() = std::move(function);
}

void AddFolderListEntry(const CString& key, const CString& itemText, CTreeEntry* entry)
{
    if (FolderListEntry())
        FolderListEntry()(key, itemText, entry);
}
