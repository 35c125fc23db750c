/*
 * Walks an entry's child lists, one function for each purpose. A null list counts as an empty one,
 * and elements that are not tree entries are passed over. PreviousShownChild takes several lists
 * as one sequence, and DeleteListLocked also takes the list away from its holder.
 */
#include "tree/ChildLists.h"

#include "platform/CException.h"
#include "platform/CObArray.h"
#include "tree/CJobList.h"
#include "tree/CTreeEntry.h"

void AcceptEach(CObArray* list, CSpider* visitor, const CRuntimeClass* onlyClass)
{
    if (!list)
        return;
    try {
        // The size is read again in each step, so the loop still ends in time if an Accept
        // shortens the list.
        for (int index = 0; index < list->GetSize(); ++index) {
            CObject* element = list->GetAt(index);
            if (onlyClass) {
                // Every class asked for here is a tree entry.
                if (element && element->IsKindOf(onlyClass))
                    static_cast<CTreeEntry*>(element)->Accept(visitor);
                continue;
            }
            // The cast gives null for an empty slot as well as for an object of another kind.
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
    // The try encloses the whole loop: if the second of three entries throws a CException, the
    // third gets no document. Exceptions of other types reach the caller.
    try {
        for (int index = 0; index < list->GetSize(); ++index) {
            if (auto* entry = dynamic_cast<CTreeEntry*>(list->GetAt(index)))
                entry->AttachDocument(document);
        }
    } catch (const CException&) {
    }
}

void CheckDataNotesEach(CObArray* list)
{
    if (!list)
        return;
    // Unlike in the two walks above, an exception from an entry leaves this loop and reaches the
    // caller.
    for (CObject* element : *list) {
        if (auto* entry = dynamic_cast<CTreeEntry*>(element))
            entry->CheckDataNotes();
    }
}

void InsertShownIntoTree(CObArray* list, CTreeCtrlEx* treeControl, QTreeWidgetItem* item, int flag)
{
    if (!list)
        return;
    for (CObject* element : *list) {
        auto* entry = dynamic_cast<CTreeEntry*>(element);
        if (entry && entry->IsShownInTree())
            entry->InsertIntoTree(treeControl, item, flag);
    }
}

CTreeEntry* PreviousShownChild(const std::vector<CObArray*>& lists, CTreeEntry* child)
{
    // Not reset between lists: with a shown A in the first list and C at the start of the second,
    // the answer for C is A.
    CTreeEntry* previous = nullptr;
    for (CObArray* list : lists) {
        if (!list)
            continue;
        for (int index = 0; index < list->GetSize(); ++index) {
            auto* entry = dynamic_cast<CTreeEntry*>(list->GetAt(index));
            if (!entry)
                continue;
            // Compared before the shown test, so a hidden child finds its predecessor too.
            if (entry == child)
                return previous;
            if (entry->IsShownInTree())
                previous = entry;
        }
    }
    return previous;
}

void DeleteListLocked(CObArray*& holder)
{
    CObArray* list = holder;
    // Cleared first, so that code running during the deletions finds no list here instead of a
    // partly freed one.
    holder = nullptr;
    if (!list)
        return;
    for (int index = 0; index < list->GetSize(); ++index)
        DeleteObjectLocked(list->GetAt(index));
    list->RemoveAll();
    delete list;
}
