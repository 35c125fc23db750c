/*
 * Walks child lists for visitors, documents and the tree display, and frees them at the end. A
 * null list counts as empty throughout, so callers need not create one before asking. Elements
 * that are not tree entries are passed over in the walks, but freed with the rest.
 */
#include "exchange/ExchangeChildLists.h"

#include "platform/CException.h"
#include "platform/CObArray.h"
#include "platform/MessageBox.h"
#include "tree/CJobList.h"
#include "tree/CTreeEntry.h"

void AcceptEach(CObArray* list, CSpider* visitor, const CRuntimeClass* onlyClass)
{
    if (!list)
        return;
    try {
        // The size is read anew each round, so the walk stays in bounds if a visit shortens the
        // list.
        for (int index = 0; index < list->GetSize(); ++index) {
            CObject* element = list->GetAt(index);
            // IsKindOf also admits classes derived from onlyClass.
            if (onlyClass) {
                // Every class asked for here is a tree entry.
                if (element && element->IsKindOf(onlyClass))
                    static_cast<CTreeEntry*>(element)->Accept(visitor);
                continue;
            }
            if (auto* entry = dynamic_cast<CTreeEntry*>(element))
                entry->Accept(visitor);
        }
    } catch (const CException&) {
    }
}

void AttachEach(CObArray* list, CObject* document)
{
    if (!list)
        return;
    try {
        for (CObject* element : *list) {
            if (auto* entry = dynamic_cast<CTreeEntry*>(element))
                entry->AttachDocument(document);
        }
    } catch (const CException&) {
    }
}

void InsertShownIntoTree(CObArray* list, CTreeCtrlEx* treeControl, QTreeWidgetItem* item, int flag)
{
    if (!list)
        return;
    // No exception is caught here, unlike in the two walks above; it reaches the caller.
    for (CObject* element : *list) {
        auto* entry = dynamic_cast<CTreeEntry*>(element);
        if (entry && entry->IsShownInTree())
            entry->InsertIntoTree(treeControl, item, flag);
    }
}

CTreeEntry* LastShownBefore(const std::vector<CObArray*>& lists, CTreeEntry* child)
{
    CTreeEntry* last = nullptr;
    for (CObArray* list : lists) {
        if (!list)
            continue;
        for (CObject* element : *list) {
            // Tested before the shown check, so the child itself may be hidden. With lists {A, B}
            // and {C}, all shown, C gives B and A gives null.
            if (element == child)
                return last;
            auto* entry = dynamic_cast<CTreeEntry*>(element);
            if (entry && entry->IsShownInTree())
                last = entry;
        }
    }
    return last;
}

void DeleteListLocked(CObArray*& list)
{
    if (!list)
        return;
    for (CObject* element : *list) {
        // The try lies inside the loop so that one failure does not keep the later elements from
        // being freed.
        try {
            DeleteObjectLocked(element);
        } catch (const CException& error) {
            AfxMessageBox(error.GetErrorMessage(), MB_OK | MB_ICONERROR);
        }
    }
    // The pointers are stale by now; they are dropped before the list goes.
    list->RemoveAll();
    delete list;
    list = nullptr;
}
