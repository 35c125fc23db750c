/*
 * Brackets an edit: the constructor clones the entry and opens the change, and End compares the
 * entry with that clone. Equal content cancels the change; otherwise the observers get the old
 * state, the documents are told, and the entry is marked modified last.
 */
#include "tree/CEditEntryScope.h"

#include "tree/CJobList.h"
#include "tree/CTreeDocument.h"
#include "tree/CTreeEntry.h"
#include "tree/CTreeModify.h"
#include "tree/TreeHintNumbers.h"

namespace {

// The hint goes to the root document's views, but the modified flag is set on the document passed
// in.
void AnnounceToTopDocument(CTreeDocument* document, CTreeEntry* entry)
{
    CTreeDocument* top = FindRootDocument(document);
    if (!top)
        return;
    CTreeModify hint(entry);
    top->UpdateAllViews(nullptr, HINT_MODIFY, &hint);
    document->SetModifiedFlag(TRUE);
}

} // namespace

CEditEntryScope::CEditEntryScope(CTreeEntry* entry) : m_Entry(entry)
{
    if (!m_Entry)
        return;
    m_Snapshot = m_Entry->CloneForCopy();
    m_Entry->BeginChange();
    m_Entry->SetEditing(1);
}

CEditEntryScope::~CEditEntryScope()
{
    try {
        End();
    } catch (...) {
        // A destructor cannot report; the snapshot is gone either way.
    }
}

void CEditEntryScope::End()
{
    if (!m_Entry || !m_Snapshot)
        return;
    CTreeEntry* entry = m_Entry;
    CTreeEntry* snapshot = m_Snapshot;
    // Cleared first, so that the destructor's End after an explicit one returns at once.
    m_Snapshot = nullptr;
    // Runs on the cancel path and on an exception too.
    struct Cleanup
    {
        CTreeEntry* entry;
        CTreeEntry* snapshot;
        ~Cleanup()
        {
            DeleteObjectLocked(snapshot);
            entry->SetEditing(0);
        }
    } cleanup{entry, snapshot};

    // The snapshot has no child lists, so both sides are compared without them.
    if (entry->IsSameOwnContent(snapshot)) {
        entry->CancelChange();
        return;
    }
    entry->NotifyObservers(snapshot);
    CTreeDocument* document = FindTreeDocument(entry);
    if (document)
        AnnounceToTopDocument(document, entry);
    CTreeDocument* rootDocument = entry->GetRootDocument();
    if (rootDocument && rootDocument != document)
        AnnounceToTopDocument(rootDocument, entry);
    entry->SetModified();
}
