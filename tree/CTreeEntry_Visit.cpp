// Visiting a subtree and passing requests up the parent chain.

#include "tree/CTreeEntry.h"
#include "tree/IReferenzComboboxCache.h"

#include "tree/CCollectTreeReference.h"
#include "tree/COSpider.h"
#include "tree/COToTop.h"
#include "tree/CSpider.h"
#include "tree/CTreeDocument.h"
#include "tree/CspCountElements.h"
#include "tree/TreeRequests.h"
#include "tree/TreeVisitors.h"

#include <QSet>

// Handles this entry only and doesn't go on to children. The class id picks the branch, and each
// static_cast relies on that id having matched. The result is 1 in all cases.
int CTreeEntry::Accept(CSpider* visitor)
{
    if (!visitor)
        return 1;
    visitor->OnVisit();
    if (!visitor->IsActive())
        return 1;
    const int id = visitor->GetClassId();
    // An id of 0 identifies no class. Without this exit it could match a static id that is 0 as
    // well and lead to a wrong cast.
    if (id == 0)
        return 1;
    if (id == CPrepareMove::StaticClassId()) {
        OnPrepareMove();
    } else if (id == CspCountElements::StaticClassId()) {
        auto* counter = static_cast<CspCountElements*>(visitor);
        counter->SetCount(counter->GetCount() + 1);
    } else if (id == CspCollectReference::StaticClassId()) {
        auto* collect = static_cast<CspCollectReference*>(visitor);
        // The old number is read before the note is dropped. The note must be gone and the
        // document attached before CheckDataNote, which otherwise would only check the old number
        // or find no document to draw a new one from.
        const int oldNumber = GetDataNoteId();
        SetDataNote(nullptr);
        CTreeEntry::AttachDocument(collect->GetDocument());
        CheckDataNote();
        const int newNumber = GetDataNoteId();
        // Records new and old number so that references can be redirected. An entry that goes from
        // 12 to 40 gives the pair (40, 12); one that had no number, or kept it, gives none.
        if (oldNumber != 0 && oldNumber != newNumber && collect->GetPairs())
            collect->GetPairs()->Add(new CCollectTreeReference(newNumber, oldNumber));
    } else if (id == CEnthaelt::StaticClassId()) {
        auto* contains = static_cast<CEnthaelt*>(visitor);
        // Only a match writes the flag, so later entries don't undo an earlier find.
        if (contains->GetEntry() == this)
            contains->SetFound(1);
    } else if (id == CspCopyCreated::StaticClassId()) {
        OnCopyCreated();
    }
    return 1;
}

// Returns 0 only when the function inside a COSpider asks to stop. Other visitors pass with 1.
int CTreeEntry::AcceptListSpider(CSpider* visitor)
{
    if (!visitor)
        return 1;
    visitor->OnVisit();
    if (visitor->GetClassId() == COSpider::StaticClassId() && !static_cast<COSpider*>(visitor)->Call(this))
        return 0;
    return 1;
}

// The base has no children to offer, so ForEachDescendant on a plain entry never calls its
// function.
int CTreeEntry::AcceptChildren(CSpider* visitor)
{
    if (!visitor)
        return 1;
    visitor->OnVisit();
    return 1;
}

// Returns 1 once the visitor was handed to the root document; what that visit answers is not
// passed on.
int CTreeEntry::AcceptOnRoot(CSpider* visitor)
{
    CTreeDocument* document = FindTreeDocument(this);
    if (!document)
        return 0;
    CTreeDocument* top = FindRootDocument(document);
    if (!visitor)
        return 0;
    visitor->OnVisit();
    top->Accept(visitor);
    return 1;
}

int CTreeEntry::AcceptAlongPathOnRoot(const CString& path, CSpider* visitor)
{
    CTreeDocument* document = FindTreeDocument(this);
    if (!document)
        return 0;
    // Remembers the documents already passed, so masters that point at each other can't loop
    // forever. A to B to C ends at C if C has no master, while A to B and back to A gives 0.
    QSet<CTreeDocument*> passed;
    while (true) {
        if (passed.contains(document))
            return 0;
        passed.insert(document);
        CTreeDocument* master = document->GetMasterDocument();
        if (!master || master == document)
            break;
        document = master;
    }
    if (!visitor)
        return 0;
    visitor->OnVisit();
    document->AcceptAlongPath(path, visitor);
    return 1;
}

// The path names child lists, parted by backslashes. For A\B, the list A is fetched here and each
// entry in it gets the rest, B; the entries in their lists B then accept the visitor. An empty
// path means this entry. A missing list gives 0 at this level, but results from deeper levels are
// dropped.
int CTreeEntry::AcceptAlongPath(const CString& path, CSpider* visitor)
{
    if (!visitor)
        return 0;
    visitor->OnVisit();
    if (path.IsEmpty())
        return Accept(visitor);
    const int separator = path.Find(QChar('\\'));
    const CString listName = separator < 0 ? path : path.Left(separator);
    CObArray* list = GetChildList(listName);
    if (!list)
        return 0;
    const CString rest = separator < 0 ? CString() : path.Mid(separator + 1);
    for (int index = 0; index < list->GetSize(); ++index) {
        auto* entry = dynamic_cast<CTreeEntry*>(list->GetAt(index));
        if (!entry)
            continue;
        if (separator < 0)
            entry->Accept(visitor);
        else
            entry->AcceptAlongPath(rest, visitor);
    }
    return 1;
}

// Starts one level up, so this entry doesn't see its own request. Without a valid parent the
// result is 1, since nobody refused it.
int CTreeEntry::SendToParent(CToTop* request)
{
    if (!request)
        return 0;
    if (!IsValidPointer(m_Parent))
        return 1;
    request->OnVisit();
    return m_Parent->AcceptToTop(request);
}

// Each entry handles the request and passes it to its parent. The climb ends early when a COToTop
// function refuses, with 0, or when a property value is found, with 1.
int CTreeEntry::AcceptToTop(CToTop* request)
{
    if (!request)
        return 0;
    request->OnVisit();
    const int id = request->GetClassId();
    if (id != 0 && id == COToTop::StaticClassId() && !static_cast<COToTop*>(request)->Call(this))
        return 0;
    if (id != 0 && id == CToTopPropertyValue::StaticClassId()) {
        auto* property = static_cast<CToTopPropertyValue*>(request);
        const CString value = GetPropertyValue(property->GetName());
        if (!value.IsEmpty()) {
            // The nearest non-empty value wins. An entry that wants the property to be empty
            // answers "leerwert": the request then gets an empty text and the climb still ends, so
            // an ancestor's value doesn't show through.
            property->SetValue(value == "leerwert" ? CString() : value);
            return 1;
        }
    }
    if (id != 0 && id == CToTopReplaceProperty::StaticClassId()) {
        auto* replace = static_cast<CToTopReplaceProperty*>(request);
        // The text is rewritten at each level on the way up, so the nearest entry fills its
        // placeholders first and ancestors work on what is left.
        replace->SetText(ReplacePlaceholders(replace->GetText()));
    }
    if (id != 0 && id == CParentInterfaceCollector::StaticClassId()) {
        auto* collector = static_cast<CParentInterfaceCollector*>(request);
        if (CInterface* object = GetInterface(collector->GetInterfaceId()))
            collector->Add(object);
    }
    if (m_Parent)
        return m_Parent->AcceptToTop(request);
    // At the root a CTopReferenzCombobox is filled from the reference combo cache of the tree.
    FillReferenceComboForRequest(request, this);
    return 1;
}

void CTreeEntry::ForEachDescendant(CTreeEntry* entry, const std::function<bool(CTreeEntry*)>& function)
{
    if (!entry || !function)
        return;
    COSpider spider{COSpider::Function(function)};
    entry->AcceptChildren(&spider);
}

int CTreeEntry::HasShownChildren(int onlyShown)
{
    OnCountShownChildren(onlyShown);
    // The first shown child answers: the children after it are not asked, for a document that means
    // building its path and looking at the disk.
    bool found = false;
    ForEachDescendant(this, [&](CTreeEntry* descendant) {
        // Only direct children count, hence the comparison of the parent. Once one is found, the
        // test on found keeps IsShownInTree from being called again. With onlyShown 0, the first
        // direct child is enough.
        if (!found && descendant->GetParent() == this && (!onlyShown || descendant->IsShownInTree()))
            found = true;
        return false;
    });
    return found ? 1 : 0;
}

// Climbs by parent pointers alone and needs no document, unlike AcceptOnRoot. The topmost entry
// itself is visited.
void SendToRoot(CSpider* visitor, CTreeEntry* entry)
{
    if (!IsValidPointer(entry))
        return;
    CTreeEntry* top = entry;
    while (CTreeEntry* parent = top->GetParent())
        top = parent;
    top->Accept(visitor);
}
