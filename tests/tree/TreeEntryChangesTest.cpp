/*
 * Checks what an edit of a tree entry sets off, through CEditEntryScope and through a direct call
 * of CommitChange. The scope tests change fields of an entry inside a block; leaving the block
 * destroys the scope, which announces the change and ends the editing. The results are then read
 * from the recorded hints, the modified flags and the editing count. The last test puts a document
 * or a view that throws into the same path and counts living entries to see whether the snapshot
 * was freed.
 */
#include "platform/CException.h"
#include "tests/tree/MockTree.h"
#include "tests/tree/SerialMockTree.h"
#include "tree/CEditEntryScope.h"
#include "tree/TreeHintNumbers.h"
#include "tree/TreeNotifications.h"

#include <gtest/gtest.h>

#include <stdexcept>

// A document leaf that counts its living instances, so that a test sees a copy that was never deleted.
class CCountedDokument : public CMockDokument
{
    DECLARE_SERIAL(CCountedDokument)
public:
    // Both constructors count, because the runtime class of a serial type creates its objects
    // through the default one. If that path were not counted, the destructor would push the number
    // below the true one.
    CCountedDokument() { ++s_Living; }
    explicit CCountedDokument(const CString& title) : CMockDokument(title) { ++s_Living; }
    ~CCountedDokument() override { --s_Living; }

    static inline int s_Living = 0;
};
IMPLEMENT_SERIAL(CCountedDokument, CMockDokument, 1)

namespace {

// Refuses the change it is told of, either in the document or in its one view.
class RefusingDocument : public MockTreeDocument
{
public:
    void OnCommitChange(CTreeEntry* /*entry*/, int /*kind*/) override
    {
        if (m_RefuseCommit)
            throw CException("Änderung abgelehnt");
    }
    bool m_RefuseCommit = false;
};

class RefusingView : public CView
{
public:
    void OnUpdate(CView* /*sender*/, LPARAM hint, CObject* /*hintObject*/) override
    {
        // Other hints pass, so the view can be attached and the tree set up before the refusal
        // matters.
        if (hint == HINT_MODIFY && m_RefuseModify)
            throw CException("Ansicht abgelehnt");
    }
    bool m_RefuseModify = false;
};

struct EditFixture
{
    EditFixture()
    {
        root = BuildMockProjectTree();
        akten = static_cast<CMockOrdner*>(root->m_Ordner->GetAt(0));
        document.SetRootEntry(root);
        document.AddView(&view);
        // Cleared after the wiring, so that a set flag at the end of a test comes from the edit
        // and not from building the tree.
        document.SetModifiedFlag(FALSE);
        RegisterEntryModifiedNotify(
            [this](CObject* entry, void* data) {
                // Calls for other entries, or with a data pointer, are not counted.
                if (entry == akten && !data)
                    ++modifiedNotifications;
            },
            this);
    }
    ~EditFixture()
    {
        // The registration captured this and has to go before the members do. The view is declared
        // after the document and is destroyed first, so it is detached here as well.
        UnregisterEntryModifiedNotify(this);
        document.RemoveView(&view);
    }

    MockTreeDocument document;
    MockRecordingView view;
    CMockOrdner* root = nullptr;
    CMockOrdner* akten = nullptr;
    int modifiedNotifications = 0;
};

} // namespace

TEST(TreeEntryChangesTest, EditScopeWithoutChangeOfAnEntryWithChildrenSendsNothing)
{
    EditFixture tree;
    // Without children the test would pass without showing that an entry with a list compares as
    // unchanged.
    ASSERT_GT(tree.akten->m_Ordner->GetSize(), 0);
    {
        CEditEntryScope scope(tree.akten);
        EXPECT_EQ(tree.akten->GetEditing(), 1);
        ASSERT_NE(scope.GetSnapshot(), nullptr);
    }
    EXPECT_TRUE(tree.view.m_Hints.isEmpty());
    EXPECT_FALSE(tree.document.IsModified());
    EXPECT_EQ(tree.modifiedNotifications, 0);
    EXPECT_EQ(tree.akten->GetEditing(), 0);
}

TEST(TreeEntryChangesTest, ChangedEditScopeSendsHintOneOnceAndMarksTheDocument)
{
    EditFixture tree;
    {
        CEditEntryScope scope(tree.akten);
        // The field is set directly and nobody is told; the scope has to find the difference
        // itself when the block ends.
        tree.akten->m_Name = "Akten 2024";
    }
    ASSERT_EQ(tree.view.m_Hints.size(), 1);
    EXPECT_EQ(tree.view.m_Hints[0].number, HINT_MODIFY);
    EXPECT_EQ(tree.view.m_Hints[0].entry, tree.akten);
    EXPECT_TRUE(tree.document.IsModified());
    EXPECT_GE(tree.modifiedNotifications, 1);
    EXPECT_EQ(tree.akten->GetEditing(), 0);
}

TEST(TreeEntryChangesTest, EditScopeLeftByAnExceptionStillAnnouncesAndEnds)
{
    EditFixture tree;
    try {
        CEditEntryScope scope(tree.akten);
        tree.akten->m_Number = 12;
        // Unwinding destroys the scope before the handler is entered, so the hint and the end of
        // the editing are already done when the checks run.
        throw std::runtime_error("Abbruch");
    } catch (const std::runtime_error&) {
    }
    ASSERT_EQ(tree.view.m_Hints.size(), 1);
    EXPECT_EQ(tree.akten->GetEditing(), 0);
}

TEST(TreeEntryChangesTest, EntryOfASubDocumentAnnouncesToTheTopDocumentTwice)
{
    MockTreeDocument master;
    MockRecordingView masterView;
    master.AddView(&masterView);
    // Declared after master and so destroyed before it, which keeps its pointer to the master
    // valid for its whole life.
    MockTreeDocument sub;
    sub.SetMasterDocument(&master);
    auto* entry = new CMockDokument("Brief");
    sub.SetRootEntry(entry);
    master.SetModifiedFlag(FALSE);
    sub.SetModifiedFlag(FALSE);
    {
        CEditEntryScope scope(entry);
        entry->m_Pages = 4;
    }
    // One edit gives two hints here, while the same edit in a document without a master gives one.
    EXPECT_EQ(masterView.m_Hints.size(), 2);
    EXPECT_TRUE(master.IsModified());
    EXPECT_TRUE(sub.IsModified());
    master.RemoveView(&masterView);
}

TEST(TreeEntryChangesTest, EditScopeOfANullEntryDoesNothing)
{
    CEditEntryScope scope(nullptr);
    EXPECT_EQ(scope.GetSnapshot(), nullptr);
}

TEST(TreeEntryChangesTest, CommitDeletesItsSnapshotAlsoWhenTheChangeThrows)
{
    const struct
    {
        bool refuseInDocument;
        bool refuseInView;
    } cases[] = {{false, false}, {true, false}, {false, true}};
    for (const auto& item : cases) {
        // Document and view are new in each pass. The count of 1 asserted below relies on the
        // entry of the pass before having gone with its document.
        RefusingDocument document;
        RefusingView view;
        document.AddView(&view);
        document.m_RefuseCommit = item.refuseInDocument;
        view.m_RefuseModify = item.refuseInView;
        auto* entry = new CCountedDokument("Brief");
        document.SetRootEntry(entry);
        ASSERT_EQ(CCountedDokument::s_Living, 1);
        if (item.refuseInDocument || item.refuseInView)
            EXPECT_THROW(entry->CommitChange(1), CException);
        else
            entry->CommitChange(1);
        // Only the entry itself may be left. A snapshot that survived the exception would make
        // this 2.
        EXPECT_EQ(CCountedDokument::s_Living, 1)
            << "the snapshot is left over; refused in the document " << item.refuseInDocument
            << ", in the view " << item.refuseInView;
        document.RemoveView(&view);
    }
}
