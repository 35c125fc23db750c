/*
 * Exercises the tree control with real items: filling levels on expansion, drag and drop, the
 * update visitor, placeholders and batched insertion. The drop tests share a fixture whose paste
 * handler records each call and creates a copy below the target, or refuses on request. Whether a
 * drop counts as a move depends on the global dragged entry and source window, so the fixture
 * resets them after each test. Items carry the address of their entry as data, and 0 marks a
 * placeholder or an item without an entry.
 */
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/SelfTestCheck.h"
#include "tests/support/TestTreeHost.h"
#include "tests/tree/MockTree.h"
#include "text/CSelfTest.h"
#include "tree/CTreeCtrlEx.h"
#include "tree/CUpdateVisitior.h"
#include "tree/TreeDragState.h"
#include "tree/TreeEntryHooks.h"
#include "tree/TreeHintNumbers.h"

#include <gtest/gtest.h>

#include <QDropEvent>
#include <QMimeData>
#include <QSignalBlocker>
#include <QTest>

namespace {

// An entry that shows its children in the tree control, as the entry classes do.
class ShowingEntry : public MockTreeEntry
{
public:
    explicit ShowingEntry(const CString& name) : MockTreeEntry(name) {}

    // Adds one item per child, folders first, with the child's address as item data. A child that
    // has children of its own gets only a placeholder, so its level is filled when it is opened.
    void InsertChildrenIntoTree(CTreeCtrlEx* tree, QTreeWidgetItem* item, int /*flag*/) override
    {
        for (CObArray* list : {&m_Ordner, &m_Dokument}) {
            for (int index = 0; index < list->GetSize(); ++index) {
                auto* child = static_cast<CTreeEntry*>(list->GetAt(index));
                QTreeWidgetItem* childItem =
                    tree->InsertItem(child->GetBezeichnung(), item, reinterpret_cast<UINT_PTR>(child));
                if (child->HasShownChildren(0))
                    tree->AddDummy(childItem);
            }
        }
    }
    int CanPaste(const QMimeData* /*data*/) override { return acceptsDrop; }
    int AcceptsPaste() override { return acceptsPaste; }
    int CanDragDrop() override { return draggable; }

    // Tests flip these answers to make a single entry refuse a drop, a paste or a drag.
    int acceptsDrop = 1;
    int acceptsPaste = 1;
    int draggable = 1;
};

struct PasteCall
{
    // Kept as a bare pointer for comparison only; the record does not own the entry.
    CTreeEntry* target;
    DROPEFFECT effect;
};

// A project Projekt / Akten (Brief) / Rechnungen / Notiz in a shown tree control, with a paste that
// creates a copy of the dragged entry below the target (or refuses).
class TreeCtrlExDropTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root = new ShowingEntry("Projekt");
        akten = static_cast<ShowingEntry*>(root->AddChild("Ordner", new ShowingEntry("Akten")));
        brief = static_cast<ShowingEntry*>(akten->AddChild("Dokument", new ShowingEntry("Brief")));
        rechnungen = static_cast<ShowingEntry*>(root->AddChild("Ordner", new ShowingEntry("Rechnungen")));
        document.SetRootEntry(root);
        document.AddView(&view);
        tree.resize(300, 300);
        // The tree must be shown and have a size, because the drop points are taken from the
        // items' visible rectangles.
        tree.show();
        rootItem = tree.InsertItem("Projekt", nullptr, reinterpret_cast<UINT_PTR>(root));
        // The placeholder makes the root expandable; expanding it replaces the placeholder with
        // the items for Akten and Rechnungen.
        tree.AddDummy(rootItem);
        rootItem->setExpanded(true);
        // The handler captures this fixture, so the previous one is kept and put back in TearDown.
        // Otherwise a later drop would call into a destroyed object.
        previous = SetDropPasteHandler(
            [this](CTreeEntry* target, const QMimeData*, DROPEFFECT effect, CTreeDocument*) {
                // The call is recorded before the refusal, so a failed paste still counts as an
                // attempt.
                pastes.push_back({target, effect});
                if (!pasteSucceeds)
                    return 0;
                auto* parent = static_cast<MockTreeEntry*>(target);
                parent->AddChild("Ordner", new ShowingEntry("Kopie"));
                return 1;
            });
        data.setText("Akten");
    }

    void TearDown() override
    {
        SetDropPasteHandler(previous);
        // These globals outlive the test and would otherwise point to an entry and a tree that are
        // gone.
        g_pDraggedEntry = nullptr;
        g_pDragSourceWnd = nullptr;
        // The view is declared after the document and is therefore destroyed first, so the
        // document has to let go of it here.
        document.RemoveView(&view);
    }

    QTreeWidgetItem* ItemOf(CTreeEntry* entry) { return tree.FindEntryItem(entry); }
    QPoint PointOf(CTreeEntry* entry)
    {
        // An entry in a closed branch has no item yet. Expanding its parents first creates the
        // item that ItemOf then finds.
        tree.ExpandParent(entry);
        return tree.visualItemRect(ItemOf(entry)).center();
    }
    // Both globals are needed for a drop to count as this tree's own drag, as OnBeginDrag would
    // leave them.
    void StartOwnDrag(CTreeEntry* entry)
    {
        g_pDraggedEntry = entry;
        g_pDragSourceWnd = &tree;
    }
    // Only the numbers are collected, in the order the view received the hints; tests ask whether
    // one is among them.
    QList<LPARAM> HintNumbers() const
    {
        QList<LPARAM> numbers;
        for (const RecordedHint& hint : view.m_Hints)
            numbers << hint.number;
        return numbers;
    }

    MockTreeDocument document;
    MockRecordingView view;
    ShowingEntry* root = nullptr;
    ShowingEntry* akten = nullptr;
    ShowingEntry* brief = nullptr;
    ShowingEntry* rechnungen = nullptr;
    CTreeCtrlEx tree;
    QTreeWidgetItem* rootItem = nullptr;
    DropPasteHandler previous;
    std::vector<PasteCall> pastes;
    bool pasteSucceeds = true;
    QMimeData data;
};

} // namespace

TEST(TreeCtrlExSelfTests, EveryTreeControlCheckPasses)
{
    const QStringList names = {"CTest_DeleteAllChildren", "CTest_DeleteDummy",  "CTest_DeleteFirstChild",
                               "CTest_ExpandChildItems",  "CTest_ExpandParent", "CTest_FindItemData",
                               "CTest_GetLastItem",       "CTest_GetNextItem",  "CTest_GetPrevItem",
                               "CTest_GetTreeEntry",      "CTest_OnDragOver",   "CTest_OnDrop"};
    // Runs the named built-in checks of the program through the test support, so each failing name
    // shows up as a failure here.
    ExpectSelfTestsPass(names);
}

TEST_F(TreeCtrlExDropTest, LevelsAreFilledOnExpansionAndCollapseLeavesOnePlaceholder)
{
    // The fixture's expansion of the root has already filled the first level: Akten and
    // Rechnungen, with no placeholder left.
    ASSERT_EQ(rootItem->childCount(), 2);
    QTreeWidgetItem* aktenItem = ItemOf(akten);
    ASSERT_NE(aktenItem, nullptr);
    ASSERT_EQ(aktenItem->childCount(), 1);
    EXPECT_EQ(tree.GetItemData(aktenItem->child(0)), 0u) << "a placeholder until Akten is opened";
    aktenItem->setExpanded(true);
    ASSERT_EQ(aktenItem->childCount(), 1);
    // The count is still 1, but the child is now the real item for Brief; the placeholder has been
    // replaced, not joined.
    EXPECT_EQ(tree.GetTreeEntry(aktenItem->child(0)), brief);
    aktenItem->setExpanded(false);
    ASSERT_EQ(aktenItem->childCount(), 1);
    EXPECT_EQ(tree.GetItemData(aktenItem->child(0)), 0u);
    // Collapsing deletes the items below Akten, so item pointers taken while it was open must not
    // be used afterwards. The entry itself lives on and gets a new item when its parents are
    // expanded again.
    EXPECT_EQ(tree.FindEntryItem(brief), nullptr);
    tree.ExpandParent(brief);
    EXPECT_TRUE(tree.IsItemVisible(tree.FindEntryItem(brief)));
}

TEST_F(TreeCtrlExDropTest, DragOverAsksTheTargetAndTheKeys)
{
    // With no key held the offer is a move, and Ctrl turns it into a copy. The target is
    // highlighted as a side effect.
    EXPECT_EQ(tree.OnDragOver(&data, 0, PointOf(rechnungen)), DROPEFFECT_MOVE);
    EXPECT_EQ(tree.GetDropHilightItem(), ItemOf(rechnungen));
    EXPECT_EQ(tree.OnDragOver(&data, MK_CONTROL, PointOf(rechnungen)), DROPEFFECT_COPY);
    // From here on the same point refuses because its entry does; a missing data object is refused
    // as well.
    rechnungen->acceptsDrop = 0;
    EXPECT_EQ(tree.OnDragOver(&data, 0, PointOf(rechnungen)), DROPEFFECT_NONE);
    EXPECT_EQ(tree.OnDragOver(nullptr, 0, PointOf(rechnungen)), DROPEFFECT_NONE);
    tree.ClearDropHilite();
    EXPECT_EQ(tree.GetDropHilightItem(), nullptr);
}

// An entry that accepts no paste is no drop target, whatever its own paste check answers.
TEST_F(TreeCtrlExDropTest, AnEntryThatAcceptsNoPasteGetsNoDrop)
{
    // acceptsDrop stays 1, so the refusal can come only from AcceptsPaste.
    rechnungen->acceptsPaste = 0;
    EXPECT_EQ(tree.OnDragOver(&data, 0, PointOf(rechnungen)), DROPEFFECT_NONE);
    EXPECT_EQ(tree.OnDrop(&data, DROPEFFECT_COPY, PointOf(rechnungen)), FALSE);
    EXPECT_TRUE(pastes.empty());
    // The same data dropped on Akten goes through, which shows that the refusal belonged to the
    // target and not to the data.
    EXPECT_EQ(tree.OnDrop(&data, DROPEFFECT_COPY, PointOf(akten)), TRUE);
    ASSERT_EQ(pastes.size(), 1u);
    EXPECT_EQ(pastes[0].target, akten);
}

TEST_F(TreeCtrlExDropTest, MovePastesFirstAndThenRemovesTheSource)
{
    // The point is worked out before the drag starts, while the tree is still in its starting
    // state.
    const QPoint target = PointOf(rechnungen);
    StartOwnDrag(akten);
    EXPECT_EQ(tree.OnDrop(&data, DROPEFFECT_MOVE, target), TRUE);
    ASSERT_EQ(pastes.size(), 1u);
    EXPECT_EQ(pastes[0].target, rechnungen);
    EXPECT_EQ(pastes[0].effect, DROPEFFECT_MOVE);
    // Akten has left the root's list and the copy stands below Rechnungen, so each list holds one
    // entry. Neither akten nor brief is used after the drop, because the source has been removed.
    EXPECT_EQ(root->m_Ordner.GetSize(), 1);
    EXPECT_EQ(root->m_Ordner.GetAt(0), rechnungen);
    EXPECT_EQ(rechnungen->m_Ordner.GetSize(), 1);
    // A finished move clears the drag globals and its running flag, so the next drop does not take
    // the removed entry for its source.
    EXPECT_EQ(g_pDraggedEntry, nullptr);
    EXPECT_EQ(g_pDragSourceWnd, nullptr);
    EXPECT_EQ(g_bMoveDropRunning, 0);
    EXPECT_TRUE(HintNumbers().contains(HINT_MOVE_BY_DROP));
    EXPECT_TRUE(HintNumbers().contains(HINT_DELETE));
    EXPECT_TRUE(document.IsModified());
}

TEST_F(TreeCtrlExDropTest, AFailingPasteKeepsTheSourceAndSaysSo)
{
    // Catches the message box that the failing drop opens, so it has to exist before OnDrop runs.
    ScriptedMessageBoxes boxes;
    pasteSucceeds = false;
    StartOwnDrag(akten);
    EXPECT_EQ(tree.OnDrop(&data, DROPEFFECT_MOVE, PointOf(rechnungen)), FALSE);
    // Both folders are still below the root and Brief still hangs under Akten: the source may go
    // only after a successful paste. The missing delete hint shows that views were told of no
    // removal either.
    EXPECT_EQ(root->m_Ordner.GetSize(), 2);
    EXPECT_EQ(akten->GetParent(), root);
    EXPECT_EQ(akten->m_Dokument.GetAt(0), brief);
    EXPECT_FALSE(HintNumbers().contains(HINT_DELETE));
    EXPECT_EQ(g_bMoveDropRunning, 0);
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_TRUE(boxes.Texts().first().contains("nicht verschoben"));
}

TEST_F(TreeCtrlExDropTest, AMoveIntoTheDraggedSubtreeChangesNothing)
{
    StartOwnDrag(akten);
    // The drop reports TRUE although nothing is pasted. Brief lies inside Akten, so a copy placed
    // there would disappear together with the removed source.
    EXPECT_EQ(tree.OnDrop(&data, DROPEFFECT_MOVE, PointOf(brief)), TRUE);
    EXPECT_TRUE(pastes.empty());
    EXPECT_EQ(root->m_Ordner.GetSize(), 2);
    EXPECT_EQ(brief->GetParent(), akten);
}

TEST_F(TreeCtrlExDropTest, CopiesAndDropsFromElsewhereNeverRemoveTheSource)
{
    StartOwnDrag(akten);
    EXPECT_EQ(tree.OnDrop(&data, DROPEFFECT_COPY, PointOf(rechnungen)), TRUE);
    EXPECT_EQ(root->m_Ordner.GetSize(), 2);

    // A move without a drag of this program's own pastes a copy.
    g_pDraggedEntry = nullptr;
    // With both globals cleared there is no source entry to remove, so the requested move reaches
    // the handler as a copy.
    g_pDragSourceWnd = nullptr;
    EXPECT_EQ(tree.OnDrop(&data, DROPEFFECT_MOVE, PointOf(rechnungen)), TRUE);
    ASSERT_EQ(pastes.size(), 2u);
    EXPECT_EQ(pastes[0].effect, DROPEFFECT_COPY);
    EXPECT_EQ(pastes[1].effect, DROPEFFECT_COPY);
    EXPECT_EQ(root->m_Ordner.GetSize(), 2);
    // One copy came from each drop, while the root kept both of its folders.
    EXPECT_EQ(rechnungen->m_Ordner.GetSize(), 2);
}

TEST_F(TreeCtrlExDropTest, ADropEventFromOutsideTheProgramIsACopy)
{
    // The globals name an own drag on purpose. The event is built by hand with no QDrag running,
    // so its source() is null, as for a drag from another program, and that has to decide.
    StartOwnDrag(akten);
    QDropEvent drop(QPointF(PointOf(rechnungen)), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                    Qt::NoModifier);
    // A drop reaches the widget that took the drag's enter event.
    QDragEnterEvent enter(PointOf(rechnungen), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Item views receive drag and drop events on their viewport, so both events go there and not
    // to the tree itself.
    QCoreApplication::sendEvent(tree.viewport(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QCoreApplication::sendEvent(tree.viewport(), &drop);
    ASSERT_EQ(pastes.size(), 1u);
    EXPECT_EQ(pastes[0].effect, DROPEFFECT_COPY);
    EXPECT_EQ(root->m_Ordner.GetSize(), 2);
    // The action reported back is a copy as well. A sender that was told of a move could delete
    // its own data.
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
}

TEST_F(TreeCtrlExDropTest, DropsOntoNoEntryOrNoDocumentAreRefused)
{
    // An item with data 0 has no entry behind it, so there is nothing to paste into.
    QTreeWidgetItem* bare = tree.InsertItem("ohne Eintrag", nullptr, 0);
    EXPECT_EQ(tree.OnDrop(&data, DROPEFFECT_COPY, tree.visualItemRect(bare).center()), FALSE);
    // This entry belongs to no document, and a drop on it is refused before any paste is tried.
    ShowingEntry loose("lose");
    QTreeWidgetItem* looseItem = tree.InsertItem("lose", nullptr, reinterpret_cast<UINT_PTR>(&loose));
    EXPECT_EQ(tree.OnDrop(&data, DROPEFFECT_COPY, tree.visualItemRect(looseItem).center()), FALSE);
    EXPECT_EQ(tree.OnDrop(nullptr, DROPEFFECT_COPY, PointOf(rechnungen)), FALSE);
    EXPECT_TRUE(pastes.empty());
    // The tree belongs to the fixture and outlives the local entry whose address this item holds,
    // so the item has to go before the entry does.
    delete looseItem;
}

TEST_F(TreeCtrlExDropTest, ADragTheEntryRefusesLeavesNoDraggedEntry)
{
    rechnungen->draggable = 0;
    // OnBeginDrag takes no argument, so the entry to drag is chosen by making its item current.
    tree.setCurrentItem(ItemOf(rechnungen));
    tree.OnBeginDrag();
    // A refused drag must leave both globals null, or a later drop would treat Rechnungen as the
    // source of a move.
    EXPECT_EQ(g_pDraggedEntry, nullptr);
    EXPECT_EQ(g_pDragSourceWnd, nullptr);
}

TEST_F(TreeCtrlExDropTest, TheUpdateVisitorMarksTheCurrentEntryAndChangesOnlyWhatDiffers)
{
    QTreeWidgetItem* aktenItem = ItemOf(akten);
    QTreeWidgetItem* rechnungenItem = ItemOf(rechnungen);
    TestTreeHost treeHost;
    // The host answers which entry is currently shown. The visitor puts "-> " in front of that
    // entry's text and leaves the others plain.
    treeHost.shownEntry = [this] { return static_cast<CTreeEntry*>(akten); };
    int changes = 0;
    // Qt emits itemChanged when an item's data changes, so the counter shows each real write to an
    // item.
    QObject::connect(&tree, &QTreeWidget::itemChanged, [&] { ++changes; });
    CUpdateVisitior visitor;
    visitor.VisitItem(&tree, aktenItem);
    visitor.VisitItem(&tree, rechnungenItem);
    EXPECT_EQ(aktenItem->text(0), QString("-> Akten"));
    EXPECT_EQ(rechnungenItem->text(0), QString("Rechnungen"));
    EXPECT_EQ(aktenItem->data(0, kTreeItemImageRole).toInt(), akten->GetImageIndex());
    const int afterFirstPass = changes;
    visitor.VisitItem(&tree, aktenItem);
    visitor.VisitItem(&tree, rechnungenItem);
    // The visitor compares before it writes, so visiting unchanged items again emits no signal.
    EXPECT_EQ(changes, afterFirstPass) << "a second pass changes nothing";
    // A selected item gets the marker too, even though the host still shows Akten.
    rechnungenItem->setSelected(true);
    visitor.VisitItem(&tree, rechnungenItem);
    EXPECT_EQ(rechnungenItem->text(0), QString("-> Rechnungen"));
    // An item without an entry must simply be passed over; the call has no expectation beyond
    // returning.
    visitor.VisitItem(&tree, tree.InsertItem("ohne Eintrag", nullptr, 0));
    treeHost.shownEntry = nullptr;
}

namespace {

// An entry class that pastes dropped data itself.
class PastingEntry : public MockTreeEntry
{
public:
    explicit PastingEntry(const CString& name) : MockTreeEntry(name) {}
    // Records its arguments and reports success, so the test can see exactly what was passed
    // through.
    int Paste(const QMimeData* data, DWORD effect, CTreeDocument* document) override
    {
        pastedData = data;
        pastedEffect = effect;
        pastedDocument = document;
        return 1;
    }
    const QMimeData* pastedData = nullptr;
    DWORD pastedEffect = 0;
    CTreeDocument* pastedDocument = nullptr;
};

} // namespace

TEST(TreeCtrlExDropPasteTest, WithoutAHandlerTheTargetEntryPastesTheDroppedData)
{
    // No handler is installed at this point, since the drop fixture restores the previous one
    // after each of its tests. PasteDroppedData then falls back to the target's own Paste and
    // returns its result; a null target gives 0.
    PastingEntry target("Ziel");
    MockTreeEntry plain("Ohne Einfügen");
    QMimeData data;
    EXPECT_EQ(PasteDroppedData(&target, &data, DROPEFFECT_COPY, nullptr), 1);
    EXPECT_EQ(target.pastedData, &data);
    EXPECT_EQ(target.pastedEffect, DWORD(DROPEFFECT_COPY));
    // The base class pastes nothing.
    EXPECT_EQ(PasteDroppedData(&plain, &data, DROPEFFECT_MOVE, nullptr), 0);
    EXPECT_EQ(PasteDroppedData(nullptr, &data, DROPEFFECT_MOVE, nullptr), 0);
}

// The expand button of an item not yet filled: one placeholder child, the item collapsed; an item that
// has a child already, or no tree control, is left as it is.
TEST(InsertExpandPlaceholderTest, OnlyAChildlessItemGetsThePlaceholder)
{
    CTreeCtrlEx tree;
    // The control's own handling of the collapse (it unloads the level) stays out of this.
    const QSignalBlocker blocker(&tree);
    MockTreeEntry entry;
    QTreeWidgetItem* empty = tree.InsertItem("leer", nullptr, reinterpret_cast<UINT_PTR>(&entry));
    // Expanding first gives the collapse something to undo, so the later check of isExpanded means
    // something.
    empty->setExpanded(true);
    InsertExpandPlaceholder(&entry, &tree, empty);
    ASSERT_EQ(empty->childCount(), 1);
    EXPECT_EQ(tree.GetItemData(empty->child(0)), 0u);
    EXPECT_FALSE(empty->isExpanded());
    // The second call finds the placeholder as an existing child and adds no other, so repeated
    // calls are harmless.
    InsertExpandPlaceholder(&entry, &tree, empty);
    EXPECT_EQ(empty->childCount(), 1);

    QTreeWidgetItem* filled = tree.InsertItem("voll", nullptr, reinterpret_cast<UINT_PTR>(&entry));
    tree.InsertItem("Kind", filled, reinterpret_cast<UINT_PTR>(&entry));
    // The real child stays the only one, and no placeholder is put beside it.
    InsertExpandPlaceholder(&entry, &tree, filled);
    ASSERT_EQ(filled->childCount(), 1);
    EXPECT_EQ(filled->child(0)->text(0), QString("Kind"));

    QTreeWidgetItem* alone = tree.InsertItem("ohne", nullptr, 0);
    InsertExpandPlaceholder(&entry, nullptr, alone);
    EXPECT_EQ(alone->childCount(), 0);
}

TEST(TreeCtrlExBatchTest, BatchedItemsJoinInTheOrderTheyWereAdded)
{
    CTreeCtrlEx tree;
    QTreeWidgetItem* parent = tree.InsertItem("Ordner", nullptr, 0);
    QTreeWidgetItem* other = tree.InsertItem("Andere", nullptr, 0);
    QStringList texts;
    {
        // While the batch lives, AddItem holds back items meant for this parent. They join when
        // something is inserted directly below the parent or when the batch goes out of scope.
        CTreeCtrlEx::ChildBatch batch(&tree, parent);
        tree.AddItem(tree.NewItem("a", 1), parent);
        tree.AddItem(tree.NewItem("b", 2), parent);
        EXPECT_EQ(parent->childCount(), 0);
        // Another parent is not held back; an item inserted below the batch's parent lets the others in.
        tree.AddItem(tree.NewItem("x", 3), other);
        EXPECT_EQ(other->childCount(), 1);
        // The insertion first lets in the waiting a and b and then adds c, so the parent has 3
        // children. The later d waits again and joins at the closing brace as the fourth.
        tree.InsertItem("c", parent, 4);
        tree.AddItem(tree.NewItem("d", 5), parent);
        EXPECT_EQ(parent->childCount(), 3);
    }
    for (int index = 0; index < parent->childCount(); ++index)
        texts << parent->child(index)->text(0);
    EXPECT_EQ(texts, QStringList({"a", "b", "c", "d"}));
    // The item data set in NewItem has to survive the delayed insertion; d still carries its 5.
    EXPECT_EQ(tree.GetItemData(parent->child(3)), 5u);
}
