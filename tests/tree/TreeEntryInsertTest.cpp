/*
 * Puts entries into a mock tree and takes them out again, and checks both the resulting links and
 * the order of the steps. The document, view and entry classes that log write into one shared
 * event list, which InsertFixture provides for the length of a test, so calls on different objects
 * can be compared as a single sequence. Entries come in through AdoptChild or through
 * NewChildGuard, which inserts when its block ends. They leave through RemoveAndDelete, which
 * frees them, or through Delete and TakeOut, after which the caller owns them.
 */
#include "files/CThread.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TestTreeHost.h"
#include "tests/tree/MockTree.h"
#include "tests/tree/SerialMockTree.h"
#include "tree/NewChildGuard.h"
#include "tree/TreeEntryHooks.h"
#include "tree/TreeHintNumbers.h"
#include "tree/TreeNotifications.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Null outside the life of an InsertFixture; Log then drops the event.
QStringList* eventLog = nullptr;

void Log(const QString& event)
{
    if (eventLog)
        eventLog->append(event);
}

// Records the document's hooks and flags in the shared event log.
class LoggingDocument : public MockTreeDocument
{
public:
    void OnRemoveEntry(CTreeEntry*, CObArray*, int count) override
    {
        Log(QString("vor-loeschen %1").arg(count));
    }
    void SetModifiedFlag(BOOL modified) override
    {
        MockTreeDocument::SetModifiedFlag(modified);
        // Clearing the flag leaves no event, so a test can reset the document without disturbing
        // the sequence it compares.
        if (modified)
            Log("geaendert");
    }
};

class LoggingView : public MockRecordingView
{
public:
    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override
    {
        MockRecordingView::OnUpdate(sender, hint, hintObject);
        Log(QString("hint %1").arg(hint));
    }
};

// Plain CMockDokument children do not log these three calls; a test that wants to see them in the
// sequence has to insert this class.
class LoggingDokument : public CMockDokument
{
public:
    using CMockDokument::CMockDokument;
    void OnRemoved() override { Log("entfernt"); }
    void OnNewEntry() override { Log("neu"); }
    void OnInserted() override { Log("eingefuegt"); }
};

struct InsertFixture
{
    InsertFixture()
    {
        // Set before the wiring, so events of the set-up may land in the list too. Tests that
        // compare the whole list clear it first.
        eventLog = &events;
        root = new CMockOrdner("Projekt");
        document.SetRootEntry(root);
        document.AddView(&view);
        RegisterEntryDeletedNotify([](CObject*, void*) { Log("geloescht-gemeldet"); }, this);
    }
    ~InsertFixture()
    {
        UnregisterEntryDeletedNotify(this);
        document.RemoveView(&view);
        // The members are destroyed after this body, and the document can still call its logging
        // hooks then. With the pointer cleared those calls write nothing.
        eventLog = nullptr;
    }

    QStringList events;
    LoggingDocument document;
    LoggingView view;
    CMockOrdner* root = nullptr;
};

// Reduces the hints to their numbers, so that one comparison covers both their order and their
// count.
QList<LPARAM> HintNumbers(const MockRecordingView& view)
{
    QList<LPARAM> numbers;
    for (const RecordedHint& hint : view.m_Hints)
        numbers.append(hint.number);
    return numbers;
}

} // namespace

TEST(TreeEntryInsertTest, FirstChildIsAnnouncedAsChildAndTheSecondBehindTheFirst)
{
    InsertFixture tree;
    // The cast names the form that takes the list itself, since other calls pass the address of a
    // list pointer. With no list nothing is adopted and no hint goes out; otherwise the two hints
    // counted below would be three.
    EXPECT_EQ(tree.root->AdoptChild(std::make_unique<CMockDokument>("Ohne Liste"),
                                    static_cast<CObArray*>(nullptr), {.announce = 1}),
              nullptr);

    auto* a = new CMockDokument("A");
    // The root has no list yet. Passing the address of its pointer lets AdoptChild create one and
    // store it there.
    tree.root->AdoptChild(std::unique_ptr<CTreeEntry>(a), &tree.root->m_Ordner, {.announce = 1});
    ASSERT_NE(tree.root->m_Ordner, nullptr);
    ASSERT_EQ(tree.root->m_Ordner->GetSize(), 1);
    EXPECT_EQ(a->GetOwnDocument(), &tree.document);
    EXPECT_NE(a->GetDataNote(), nullptr);
    auto* b = new CMockDokument("B");
    // Index 1 places B behind A, which stands at 0. The hint can therefore name A as predecessor,
    // whereas A had nobody before it and was announced under its parent.
    tree.root->AdoptChild(std::unique_ptr<CTreeEntry>(b), tree.root->m_Ordner, {.at = 1, .announce = 1});

    ASSERT_EQ(tree.view.m_Hints.size(), 2);
    EXPECT_EQ(tree.view.m_Hints[0].kind, "CTreeAddChild");
    EXPECT_EQ(tree.view.m_Hints[0].entry, a);
    EXPECT_EQ(tree.view.m_Hints[0].parent, tree.root);
    EXPECT_EQ(tree.view.m_Hints[1].kind, "CTreeAddBehind");
    EXPECT_EQ(tree.view.m_Hints[1].predecessor, a);
    EXPECT_EQ(tree.view.m_Hints[1].entry, b);
    EXPECT_EQ(tree.view.m_Hints[1].select, 0);
    EXPECT_EQ(b->Position(), 1);
}

TEST(TreeEntryInsertTest, NewChildGuardInsertsAndAnnouncesInOrder)
{
    InsertFixture tree;
    tree.document.SetModifiedFlag(FALSE);
    // Drops the events of the set-up, because the whole sequence is compared below.
    tree.events.clear();
    CMockDokument* entry = nullptr;
    {
        NewChildGuard guard(std::make_unique<LoggingDokument>("Neu"), tree.root, &tree.root->m_Ordner, 1);
        guard.SetMark(1);
        // The guard owns the entry until the block ends, then the list does. The pointer stays
        // usable after the block only because the entry was inserted.
        entry = static_cast<CMockDokument*>(guard.GetNewEntry());
        entry->m_Pages = 5;
        tree.events.append("gefuellt");
    }
    // The document is marked before the entry is filled. Everything after "gefuellt" comes from
    // the end of the guard: the insertion is announced first, then the entry's own hooks run, then
    // two more hints follow.
    EXPECT_EQ(tree.events,
              QStringList({"geaendert", "gefuellt", "hint 3", "eingefuegt", "neu", "hint 1", "hint 5"}));
    ASSERT_EQ(tree.root->m_Ordner->GetSize(), 1);
    EXPECT_EQ(tree.root->m_Ordner->GetAt(0), entry);
    EXPECT_EQ(entry->GetIsNew(), 1);
    EXPECT_EQ(tree.view.m_Hints.last().activate, 1);
    EXPECT_TRUE(tree.document.IsModified());
}

TEST(TreeEntryInsertTest, CancelledGuardDeletesItsEntryAndSendsNothing)
{
    InsertFixture tree;
    {
        auto guard = NewChildGuard::Create<CMockDokument>(tree.root, &tree.root->m_Ordner, 1);
        guard.SetCancelled(1);
    }
    EXPECT_TRUE(tree.view.m_Hints.isEmpty());
    // The list is created only on insertion, so a cancelled guard leaves the pointer null rather
    // than an empty list behind.
    EXPECT_EQ(tree.root->m_Ordner, nullptr);
    EXPECT_TRUE(tree.events.contains("geloescht-gemeldet"));
}

TEST(TreeEntryInsertTest, GuardLeftByAnExceptionDoesNotInsertTheHalfFilledEntry)
{
    InsertFixture tree;
    try {
        NewChildGuard guard(std::make_unique<CMockDokument>("Halb"), tree.root, &tree.root->m_Ordner, 1);
        // The guard is destroyed by unwinding here and must tell this from a normal end of the
        // block, where it would insert.
        throw std::runtime_error("Abbruch beim Füllen");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(tree.view.m_Hints.isEmpty());
    EXPECT_EQ(tree.root->m_Ordner, nullptr);

    // A command that finished its entry before the exception keeps it inserted.
    try {
        NewChildGuard guard(std::make_unique<CMockDokument>("Fertig"), tree.root, &tree.root->m_Ordner, 1);
        // Inserts at once, so the exception that follows cannot undo it. The size of 1 below also
        // shows that the guard's end does not insert a second time.
        guard.Finish();
        throw std::runtime_error("später");
    } catch (const std::runtime_error&) {
    }
    ASSERT_NE(tree.root->m_Ordner, nullptr);
    EXPECT_EQ(tree.root->m_Ordner->GetSize(), 1);
}

TEST(TreeEntryInsertTest, RemoveAndDeleteRunsItsStepsInOrder)
{
    InsertFixture tree;
    auto* entry = new LoggingDokument("Weg");
    tree.root->AdoptChild(std::unique_ptr<CTreeEntry>(entry), &tree.root->m_Ordner);
    tree.events.clear();
    tree.view.m_Hints.clear();

    // Frees the entry, so the pointer must not be used after this line.
    EXPECT_EQ(entry->RemoveAndDelete(), 1);
    // The document's hook runs before the removal and gets the count 1. The deletion notice comes
    // while the entry still lives, because OnRemoved is called on it afterwards.
    EXPECT_EQ(tree.events,
              QStringList({"vor-loeschen 1", "hint 4", "geloescht-gemeldet", "geaendert", "entfernt"}));
    EXPECT_EQ(tree.root->m_Ordner->GetSize(), 0);
    ASSERT_EQ(tree.view.m_Hints.size(), 1);
    EXPECT_EQ(tree.view.m_Hints[0].kind, "CTreeDelete");

    // An entry without a parent is refused with 0. It lies on the stack here, so freeing it would
    // be fatal.
    CMockDokument stray("Fremd");
    EXPECT_EQ(stray.RemoveAndDelete(), 0);
}

TEST(TreeEntryInsertTest, DeleteAndTakeOut)
{
    InsertFixture tree;
    auto* a = new CMockDokument("A");
    auto* b = new CMockDokument("B");
    tree.root->AdoptChild(std::unique_ptr<CTreeEntry>(a), &tree.root->m_Ordner);
    tree.root->AdoptChild(std::unique_ptr<CTreeEntry>(b), &tree.root->m_Ordner);

    a->Delete();
    EXPECT_EQ(tree.root->m_Ordner->GetSize(), 1);
    // Both children were adopted without announcing, so the hint of the deletion is the only one.
    EXPECT_EQ(HintNumbers(tree.view), QList<LPARAM>({HINT_DELETE}));
    EXPECT_EQ(a->Position(), -1);
    // Delete only took the entry out of its list; from then on it belongs to the test.
    delete a;

    // Taken out with the hint, the entry belongs to the caller; out already, nothing more is given back.
    tree.view.m_Hints.clear();
    std::unique_ptr<CTreeEntry> taken = b->TakeOut(1);
    EXPECT_EQ(taken.get(), b);
    EXPECT_EQ(HintNumbers(tree.view), QList<LPARAM>({HINT_DELETE}));
    EXPECT_EQ(tree.root->m_Ordner->GetSize(), 0);
    tree.view.m_Hints.clear();
    // The entry is still alive in taken. A second owning pointer to it would free it twice, so the
    // answer has to be null.
    EXPECT_EQ(b->TakeOut(1), nullptr);
    EXPECT_TRUE(tree.view.m_Hints.isEmpty());

    // Without a document the entry leaves its list silently.
    CObArray list;
    CMockDokument holder("Halter");
    // Delete takes the entry out of its list without freeing it.
    std::unique_ptr<CTreeEntry> loose(
        holder.AdoptChild(std::make_unique<CMockDokument>("Lose"), &list, {.link = ChildLink::Keep}));
    loose->Delete();
    EXPECT_EQ(list.GetSize(), 0);
}

TEST(TreeEntryInsertTest, DeletingTheShownEntryOrItsAncestorClearsTheCurrentEntry)
{
    InsertFixture tree;
    auto* folder = new CMockOrdner("Akten");
    tree.root->AdoptChild(std::unique_ptr<CTreeEntry>(folder), &tree.root->m_Ordner);
    auto* shown = folder->AddChild(new CMockDokument("Brief"));
    int cleared = 0;
    TestTreeHost treeHost;
    treeHost.shownEntry = [shown] { return shown; };
    treeHost.clearCurrentEntry = [&cleared] { ++cleared; };
    auto* sibling = new CMockDokument("Notiz");
    tree.root->AdoptChild(std::unique_ptr<CTreeEntry>(sibling), &tree.root->m_Ordner);
    // Neither the shown entry nor one above it, so the current entry stays.
    sibling->RemoveAndDelete();
    EXPECT_EQ(cleared, 0);
    // The shown entry lies below this folder and goes with it, so the host is told to clear it,
    // and only once.
    folder->RemoveAndDelete();
    EXPECT_EQ(cleared, 1);
    // The shown entry is gone, so its pointer must not be handed out while the rest of the tree is
    // torn down.
    treeHost.shownEntry = nullptr;
    treeHost.clearCurrentEntry = nullptr;
}

TEST(TreeEntryInsertTest, CanDeleteRefusesWithAMessageWhileWorkersRun)
{
    CMockDokument entry("Brief");
    {
        // Lives in its own block, so that the boxes counted here and those counted below do not
        // mix.
        ScriptedMessageBoxes boxes;
        EXPECT_EQ(entry.CanDelete(), 1);
        EXPECT_EQ(boxes.Count(), 0);
    }
    ScriptedMessageBoxes boxes;
    // Stands for a running worker until the test ends.
    CRunning running;
    EXPECT_EQ(entry.CanDragDrop(), 0);
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_TRUE(boxes.Texts()[0].contains("Hintergrundarbeiten"));
}

TEST(TreeEntryInsertTest, AdoptChildLinksAsItsPlaceSaysAndTakeOutGivesTheEntryBack)
{
    InsertFixture tree;
    // Not a list of the root, though the children get the root as parent. This shows that the
    // parent link comes from the entry AdoptChild is called on and not from the list.
    CObArray* list = nullptr;
    CTreeEntry* first = tree.root->AdoptChild(std::make_unique<LoggingDokument>("A"), &list, {.announce = 1});
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(first->GetParent(), tree.root);
    EXPECT_EQ(first->GetParentObArray(), list);
    EXPECT_EQ(first->GetOwnDocument(), &tree.document);
    EXPECT_NE(first->GetDataNote(), nullptr);
    EXPECT_EQ(tree.events.count("eingefuegt"), 1);

    // Kept links: no document, no data note, no insertion call; the index puts it in front.
    tree.events.clear();
    tree.view.m_Hints.clear();
    CTreeEntry* front = tree.root->AdoptChild(std::make_unique<LoggingDokument>("B"), list,
                                              {.at = 0, .link = ChildLink::Keep});
    EXPECT_EQ(front->Position(), 0);
    EXPECT_EQ(front->GetParent(), tree.root);
    EXPECT_EQ(front->GetOwnDocument(), nullptr);
    EXPECT_EQ(front->GetDataNote(), nullptr);
    EXPECT_TRUE(tree.events.isEmpty());
    EXPECT_TRUE(tree.view.m_Hints.isEmpty());

    // Without a list the child is freed.
    const int alive = MockEntryCount::Alive();
    // C is created and freed within the call, which leaves the number of living entries as it was.
    EXPECT_EQ(tree.root->AdoptChild(std::make_unique<CMockDokument>("C"), static_cast<CObArray*>(nullptr)),
              nullptr);
    EXPECT_EQ(MockEntryCount::Alive(), alive);

    std::unique_ptr<CTreeEntry> taken = front->TakeOut(1);
    EXPECT_EQ(taken.get(), front);
    EXPECT_EQ(list->GetSize(), 1);
    // The entry has no document of its own, yet the hint reaches the view, so the document is not
    // looked up through that link alone.
    EXPECT_EQ(HintNumbers(tree.view), QList<LPARAM>({HINT_DELETE}));
    // Its list does not hold it any more: nothing to take.
    EXPECT_EQ(taken->TakeOut(0), nullptr);

    // The list was made here, not as a list of the root: the test frees it.
    FreeChildren(list);
    delete list;
}

TEST(TreeEntryInsertTest, FreeChildrenEmptiesTheListBeforeAnyChildGoes)
{
    InsertFixture tree;
    for (const char* title : {"A", "B", "C"})
        tree.root->AdoptChild(std::unique_ptr<CTreeEntry>(new CMockDokument(title)), &tree.root->m_Ordner);
    CObArray* list = tree.root->m_Ordner;
    // A holder told of a deletion may walk the list of the entry that goes.
    QList<int> sizesSeen;
    // Only its address matters, as a key different from the one the fixture registered with.
    // Unregistering it leaves the fixture's callback in place.
    const int registrant = 0;
    RegisterEntryDeletedNotify(
        [&](CObject* object, void*) {
            // The child still names its old list as parent list although the list no longer holds
            // it; that is how the callback picks out the three children.
            if (auto* entry = dynamic_cast<CTreeEntry*>(object); entry && entry->GetParentObArray() == list)
                sizesSeen.append(list->GetSize());
        },
        &registrant);
    const int alive = MockEntryCount::Alive();
    FreeChildren(list);
    UnregisterEntryDeletedNotify(&registrant);
    // Freeing each child right after taking it out would show sizes such as 2, 1, 0 instead.
    EXPECT_EQ(sizesSeen, QList<int>({0, 0, 0}));
    EXPECT_EQ(MockEntryCount::Alive(), alive - 3);
    // The emptied list object itself survives and is still the root's list.
    EXPECT_EQ(list->GetSize(), 0);
}
