// The built-in self tests of the data-note check, the deletion of an entry and its position.

#include "platform/MessageBox.h"
#include "text/CSelfTest.h"
#include "tree/CDataNote.h"
#include "tree/CTreeDocument.h"
#include "tree/CTreeEntry.h"

namespace {

// Stores the text for the test's caller and shows it at once. The result is false without
// exception, so a Run can report a failure and leave in a single return statement.
bool Fail(CSelfTest& test, const CString& text)
{
    test.m_FailureText = text;
    AfxMessageBox(text);
    return false;
}

// Hands out its counter from 1 and records that CheckID was called.
class MockTreeDocument : public CTreeDocument
{
public:
    // The tests build this document on the stack, so it must not delete itself, as an
    // auto-deleting document does once its last view is gone.
    MockTreeDocument() { m_bAutoDelete = FALSE; }
    // The counter is raised after it is read: the first call gives 1, the second 2. The second
    // case of CTest_CheckDataNote relies on that first 1.
    int NextDataNoteNumber() override { return m_Counter++; }
    // The call is recorded and then passed on, so the base class still does its own work with the
    // number.
    void CheckID(int number) override
    {
        m_CheckIdCalled = true;
        CTreeDocument::CheckID(number);
    }

    int m_Counter = 1;
    bool m_CheckIdCalled = false;
};

// Only records that OnDeleted was called.
class MockTreeEntry : public CTreeEntry
{
public:
    void OnDeleted() override { m_OnDeletedCalled = true; }

    bool m_OnDeletedCalled = false;
};

// Only records that UpdateDelete was called.
class MockTreeDocumentDelete : public CTreeDocument
{
public:
    MockTreeDocumentDelete() { m_bAutoDelete = FALSE; }
    // The base class is not called, so the flag is the whole effect and no view is involved.
    void UpdateDelete(CTreeEntry* /*entry*/, CView* /*sender*/) override { m_UpdateDeleteCalled = true; }

    bool m_UpdateDeleteCalled = false;
};

// A child list that frees its entries at the end of the test.
struct OwningList
{
    CObArray list;
    ~OwningList() { FreeChildren(list); }
};

} // namespace

// Runs CheckDataNote in three situations: without a document no note may appear, with a document a
// missing note is created with the document's next number, and with a note in place the document's
// CheckID has to be called.
class CTest_CheckDataNote : public CSelfTest
{
public:
    bool Run() override
    {
        CTreeEntry withoutDocument;
        withoutDocument.CheckDataNote();
        if (withoutDocument.GetDataNote())
            return Fail(*this, "Fehler in Fall 1: m_DataNote sollte nullptr bleiben, wenn kein Dokument "
                               "vorhanden ist.");

        MockTreeDocument document;
        CTreeEntry entry;
        entry.SetDocument(&document);
        entry.CheckDataNote();
        if (!entry.GetDataNote())
            return Fail(*this,
                        "Fehler in Fall 2: m_DataNote sollte initialisiert werden, wenn es nullptr ist.");
        if (entry.GetDataNote()->GetNumber() != 1)
            return Fail(*this,
                        "Fehler in Fall 2: Die ID von m_DataNote sollte auf die nächste Dokument-ID (1) "
                        "gesetzt werden.");

        // The note made by the call before is still there, so this second call on the same entry
        // takes the path for an existing note.
        entry.CheckDataNote();
        if (!document.m_CheckIdCalled)
            return Fail(*this, "Fehler in Fall 3: CheckID sollte aufgerufen werden, wenn m_DataNote bereits "
                               "vorhanden ist.");
        return true;
    }
};
VELK_SELF_TEST(CTest_CheckDataNote)

class CTest_Delete : public CSelfTest
{
public:
    bool Run() override
    {
        {
            MockTreeDocumentDelete document;
            CTreeEntry parent;
            CObArray list;
            // AdoptChild takes over the unique_ptr and returns a plain pointer, which is the
            // test's remaining access to the entry. The cast back to the mock type below holds
            // because the entry was created as one.
            auto* adopted =
                parent.AdoptChild(std::make_unique<MockTreeEntry>(), &list, {.link = ChildLink::Keep});
            // Delete takes the entry out of its list without freeing it.
            std::unique_ptr<MockTreeEntry> owned(static_cast<MockTreeEntry*>(adopted));
            MockTreeEntry& entry = *owned;
            entry.SetDocument(&document);
            entry.Delete();
            // The list held one entry before Delete, so a size of 0 shows that the entry was found
            // and removed.
            if (!entry.m_OnDeletedCalled || !document.m_UpdateDeleteCalled || list.GetSize() != 0)
                return Fail(*this, "Fehler in Fall 2: OnDeleted, UpdateDelete und DeleteLater sollten "
                                   "aufgerufen werden.");
        }
        {
            MockTreeDocumentDelete document;
            CTreeEntry parent;
            MockTreeEntry other;
            CObArray list;
            // Taken out, the entry still names the list that no longer holds it.
            std::unique_ptr<CTreeEntry> owned =
                parent.AdoptChild(std::make_unique<MockTreeEntry>(), &list, {.link = ChildLink::Keep})
                    ->TakeOut();
            MockTreeEntry& entry = static_cast<MockTreeEntry&>(*owned);
            // The list gets a different entry, so a Delete that removed something without finding
            // its own entry would show as size 0 instead of 1. CObArray does not free its
            // elements, so an entry on the stack may stand in it.
            list.Add(&other);
            entry.SetDocument(&document);
            entry.Delete();
            if (entry.m_OnDeletedCalled || document.m_UpdateDeleteCalled || list.GetSize() != 1)
                return Fail(*this,
                            "Fehler in Fall 4: Die Funktion sollte ohne Änderungen zurückkehren, da das "
                            "Objekt nicht in m_ParentObArray gefunden wurde.");
        }
        return true;
    }
};
VELK_SELF_TEST(CTest_Delete)

class CTest_Position : public CSelfTest
{
public:
    bool Run() override
    {
        CTreeEntry parent;
        // Declared after the parent and therefore destroyed before it, so the children are freed
        // while their parent still exists.
        OwningList children;
        parent.AdoptChild(std::make_unique<CTreeEntry>(), &children.list, {.link = ChildLink::Keep});
        // The middle one of three siblings is kept for the checks: positions count from 0, so it
        // stands at 1, which neither the first (0) nor the last (2) would give.
        CTreeEntry* entry =
            parent.AdoptChild(std::make_unique<CTreeEntry>(), &children.list, {.link = ChildLink::Keep});
        parent.AdoptChild(std::make_unique<CTreeEntry>(), &children.list, {.link = ChildLink::Keep});
        if (entry->Position() != 1)
            return Fail(*this,
                        "Fehler in Fall 2: Die Funktion sollte die Position des Objekts (1) zurückgeben.");
        // The unique_ptr keeps the entry alive to the end of Run, so the plain pointer may still
        // be asked for its position. The two siblings stay in the list, so the search runs through
        // a filled list and ends at -1.
        const std::unique_ptr<CTreeEntry> takenOut = entry->TakeOut();
        if (entry->Position() != -1)
            return Fail(*this, "Fehler in Fall 3: Die Funktion sollte -1 zurückgeben, da das Objekt nicht in "
                               "m_ParentObArray gefunden wird.");
        return true;
    }
};
VELK_SELF_TEST(CTest_Position)
