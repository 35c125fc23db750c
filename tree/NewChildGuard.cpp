/*
 * Prepares a new entry on construction, then inserts and announces it, or deletes it, in Finish,
 * which the destructor also calls. Setters count just until Finish has run.
 */
#include "tree/NewChildGuard.h"

#include "tree/CTreeDocument.h"
#include "tree/CTreeEntry.h"
#include "tree/CTreeModify.h"
#include "tree/TreeHintNumbers.h"

#include <exception>

// m_NewEntry reads m_Owned, which must stay declared before it.
NewChildGuard::NewChildGuard(std::unique_ptr<CTreeEntry> newEntry, CTreeEntry* parent, CObArray** listHolder,
                             int append)
    : m_Owned(std::move(newEntry)), m_NewEntry(m_Owned.get()), m_Parent(parent), m_ListHolder(listHolder),
      m_Append(append), m_ExceptionsAtStart(std::uncaught_exceptions())
{
    if (!m_NewEntry)
        return;
    if (CTreeDocument* document = FindTreeDocument(m_Parent)) {
        m_NewEntry->AttachDocument(document);
        document->SetModifiedFlag(TRUE);
    }
    m_NewEntry->ResetFormPage();
}

NewChildGuard::~NewChildGuard()
{
    // Left by an exception, the command did not finish filling the entry: it is not inserted.
    if (std::uncaught_exceptions() > m_ExceptionsAtStart)
        m_Cancelled = 1;
    try {
        Finish();
    } catch (...) {
        // A destructor cannot report.
    }
}

void NewChildGuard::Finish()
{
    if (m_Done)
        return;
    // Set before the work, so that an exception below does not make the destructor insert a second
    // time.
    m_Done = 1;
    CTreeEntry* entry = m_NewEntry;
    if (!entry)
        return;
    if (m_Cancelled || !m_Parent || !m_ListHolder) {
        // Cleared so that GetNewEntry gives null rather than a deleted entry.
        m_NewEntry = nullptr;
        m_Owned.reset();
        return;
    }
    ChildPlace place{.announce = m_Announce};
    // Without append the child goes to m_Index, by default 0, the front.
    if (!m_Append)
        place.at = m_Index;
    m_Parent->AdoptChild(std::move(m_Owned), m_ListHolder, place);
    // The local pointer is used from here on, since m_Owned was moved into the list.
    entry->BeginChange();
    entry->OnNewEntry();
    entry->SetIsNew(1);
    entry->SetModified();
    CTreeDocument* document = FindTreeDocument(entry);
    if (CTreeDocument* top = FindRootDocument(document)) {
        CTreeModify hint(entry);
        top->UpdateAllViews(nullptr, HINT_MODIFY, &hint);
    }
    if (m_Mark)
        entry->SendMarkHint(1);
}
