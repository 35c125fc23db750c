/*
 * Carries out the tree operations that web-access entries share on child lists reached through a
 * holder pointer. New entries and copies go in through a NewChildGuard, pasted ones are read from
 * the mime data and handed to AdoptChild. Both take the entry as a unique_ptr, so ownership leaves
 * the caller, and the raw pointer serves afterwards for hints and the return value. The functions
 * that walk or free a list accept null and then do nothing. RunWebEntryCommand is the way in from
 * a menu.
 */
#include "projects/WebEntryTree.h"

#include "platform/CException.h"
#include "platform/MessageBox.h"
#include "resources/StringTable.h"
#include "tree/CSpider.h"
#include "tree/CTreeDocument.h"
#include "tree/NewChildGuard.h"

#include <memory>
#include <vector>

void DeleteWebEntryList(CObArray*& holder)
{
    if (!holder)
        return;
    // The entries are freed first, while the array still holds the pointers to them.
    FreeChildren(holder);
    delete holder;
    holder = nullptr;
}

bool WebEntryListHasEntries(CObArray* list)
{
    return list && list->GetSize() > 0;
}

void AcceptWebEntryList(CObArray* list, CSpider* visitor)
{
    if (!list)
        return;
    try {
        // The size is read anew on each pass, so the index stays within the list even if a visit
        // shortens it.
        for (int index = 0; index < list->GetSize(); ++index) {
            auto* entry = dynamic_cast<CTreeEntry*>(list->GetAt(index));
            if (IsValidPointer(entry))
                entry->Accept(visitor);
        }
    } catch (const CException&) {
        // The entries after the failing one are left out; the next list is still visited.
    }
}

CTreeEntry* PreviousShownWebEntry(std::initializer_list<CObArray*> lists, CTreeEntry* child)
{
    CTreeEntry* previous = nullptr;
    for (CObArray* list : lists) {
        if (!list)
            continue;
        for (CObject* element : *list) {
            auto* entry = dynamic_cast<CTreeEntry*>(element);
            // The result carries over from list to list. With a shown A and a hidden B in the
            // first list and C in the second, asking for C skips B and gives A; asking for A gives
            // null.
            if (entry && entry == child)
                return previous;
            if (entry && entry->IsShownInTree())
                previous = entry;
        }
    }
    return previous;
}

void AttachDocumentToWebList(CObArray* list, CObject* document)
{
    if (!list)
        return;
    for (CObject* element : *list) {
        if (auto* entry = dynamic_cast<CTreeEntry*>(element))
            entry->AttachDocument(document);
    }
}

void DeleteWebEntryWithQuestion(CTreeEntry* entry)
{
    if (!entry)
        return;
    if (!entry->CanDelete())
        AfxMessageBox(StringTableText(19049), MB_OK);
    // An entry without a parent list ends here silently, as there is nothing to remove it from.
    if (!entry->GetParentObArray() || !entry->CanDelete())
        return;
    if (AfxMessageBox(StringTableText(19050), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The observers must hear of it while the entry still exists; after the next call it must not
    // be touched.
    entry->NotifyObservers(entry);
    entry->RemoveAndDelete();
}

bool WebEntryViewsReady(CTreeEntry* entry)
{
    CTreeDocument* document = FindTreeDocument(entry);
    return document && RefreshAllViews(document);
}

CTreeEntry* InsertNewWebEntry(CTreeEntry* parent, CObArray** holder, CTreeEntry* newEntry, bool append)
{
    if (!WebEntryViewsReady(parent)) {
        // The function owns the new entry from the call on, so the refusal has to free it.
        delete newEntry;
        return nullptr;
    }
    {
        // The inner block destroys the guard before the mark hint goes out.
        NewChildGuard guard(std::unique_ptr<CTreeEntry>(newEntry), parent, holder, append ? 1 : 0);
        guard.SetIndex(0);
        guard.Finish();
    }
    newEntry->SendMarkHint(0);
    return newEntry;
}

CTreeEntry* InsertWebEntryCopy(CTreeEntry* parent, CObArray** holder, CTreeEntry* newEntry, CTreeEntry* given,
                               bool append)
{
    NewChildGuard guard(std::unique_ptr<CTreeEntry>(newEntry), parent, holder, append ? 1 : 0);
    guard.SetIndex(0);
    // The data is copied before Finish, so the insertion completes with a filled entry.
    newEntry->CopyDataFrom(given, 1);
    guard.Finish();
    return newEntry;
}

void InsertPastedWebChild(CTreeEntry* parent, CObArray** holder, CTreeEntry* child, bool append)
{
    ChildPlace place{.announce = 1};
    // Without append the child goes to index 0; otherwise the default place of ChildPlace applies.
    if (!append)
        place.at = 0;
    parent->AdoptChild(std::unique_ptr<CTreeEntry>(child), holder, place);
    child->SendMarkHint(0);
}

bool OffersWebEntry(CTreeEntry* entry, const QMimeData* data, const NewEntryFunction& create, int& answer)
{
    // The probe exists just to name its clipboard format. On false, answer stays untouched.
    std::unique_ptr<CTreeEntry> probe(create());
    if (!probe || !HasClipboardFormat(data, probe->GetXmlClipboardFormat()))
        return false;
    // Reading a whole entry is the real test; the trial is freed on return.
    std::unique_ptr<CTreeEntry> trial(ReadEntryFromClipboardData(data, create, entry));
    answer = trial ? 1 : 0;
    return true;
}

CTreeEntry* PasteWebChild(const QMimeData* data, CTreeEntry* parent, CObArray** holder,
                          const NewEntryFunction& create, bool append)
{
    CTreeEntry* pasted = ReadEntryFromClipboardData(data, create, parent);
    if (pasted)
        InsertPastedWebChild(parent, holder, pasted, append);
    return pasted;
}

CTreeEntry* PasteWebSibling(const QMimeData* data, CTreeEntry* entry, const NewEntryFunction& create)
{
    if (!IsValidPointer(entry))
        return nullptr;
    CObArray* list = entry->GetParentObArray();
    const int position = entry->Position();
    // A negative position must stop here, since -1 + 1 would put the entry at the top of the list.
    if (!list || !entry->GetParent() || position < 0)
        return nullptr;
    CTreeEntry* pasted = ReadEntryFromClipboardData(data, create, entry->GetParent());
    if (!pasted)
        return nullptr;
    // An entry at position 2 gets its new sibling at 3.
    entry->GetParent()->AdoptChild(std::unique_ptr<CTreeEntry>(pasted), list,
                                   {.at = position + 1, .announce = 1});
    pasted->OnNewEntry();
    pasted->SendMarkHint(0);
    return pasted;
}

void RunWebEntryCommand(CTreeEntry* entry, UINT menu, UINT commandId)
{
    // With menu id 500, 501 copies, 502 deletes and 503 pastes; other ids are ignored.
    if (commandId == menu + 1)
        entry->CopyToClipboard();
    else if (commandId == menu + 2)
        DeleteWebEntryWithQuestion(entry);
    else if (commandId == menu + 3)
        entry->PasteFromClipboard();
}
