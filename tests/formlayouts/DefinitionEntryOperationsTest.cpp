// The delete after a question, the removal without one, and the items of form-layout entries in the
// project tree.

#include "tests/formlayouts/FormLayoutTestTree.h"

#include "formlayouts/CFormular_Bitmap.h"
#include "formlayouts/CFormular_Linie.h"
#include "formlayouts/CFormular_Text.h"
#include "formlayouts/CLayouteinstellungen.h"
#include "formlayouts/CRahmenelement.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tree/CTreeCtrlEx.h"
#include "tree/CUpdateVisitior.h"
#include "tree/CurrentTreeEntry.h"
#include "tree/TreeHintNumbers.h"
#include "ui/CApplicationImageList.h"

#include <QTreeWidgetItem>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// What happened to a watched element, kept outside it so that it can be read after the element is freed.
struct Watch
{
    int deleted = 0;
    int onDeletedRuns = 0;
    // Stays -1 if OnDeleted has not run or the element had no list at that moment; an empty list
    // would give 0.
    int listSizeAtOnDeleted = -1;
    // Filled only when the element's document is a TestLayoutDocument; otherwise it stays -1.
    qsizetype hintsAtOnDeleted = -1;
};

// The destructor and OnDeleted both write through the Watch pointer, so the Watch has to outlive
// the element, whoever frees it.
class WatchedText : public CFormular_Text
{
public:
    WatchedText(Watch* watch, int canDelete = 1) : m_Watch(watch), m_CanDelete(canDelete) {}
    ~WatchedText() override { ++m_Watch->deleted; }
    int CanDelete() override { return m_CanDelete; }
    // The list and the hints are read before the call is passed on, so the numbers show the state
    // on entry, untouched by anything the base class does.
    void OnDeleted() override
    {
        m_Watch->listSizeAtOnDeleted = GetParentObArray() ? GetParentObArray()->GetSize() : -1;
        if (auto* document = dynamic_cast<TestLayoutDocument*>(GetDocument()))
            m_Watch->hintsAtOnDeleted = document->m_View.m_Hints.size();
        ++m_Watch->onDeletedRuns;
        CFormular_Text::OnDeleted();
    }

private:
    Watch* m_Watch;
    int m_CanDelete;
};

// A document with a line and a watched text, in that order. The two element pointers own nothing:
// once an entry is removed, its pointer may be compared but no longer followed.
struct DeleteTree
{
    explicit DeleteTree(int canDelete = 1)
    {
        line = document.m_Root->Add(new CFormular_Linie);
        text = document.m_Root->Add(new WatchedText(&watch, canDelete));
        // Building the tree can itself modify the document and send hints. Both are reset here so
        // that a test sees only the effects of the removal.
        document.SetModifiedFlag(FALSE);
        document.m_View.m_Hints.clear();
    }
    // The current entry is state outside this struct. It is cleared before the members are
    // destroyed, so it does not go on naming an entry of a document that is gone.
    ~DeleteTree() { SetCurrentTreeEntry(nullptr); }

    // Members are destroyed in reverse order, so the Watch must stand before the document: a text
    // still in the tree counts its deletion here while the document is torn down.
    Watch watch;
    TestLayoutDocument document;
    CFormular_Linie* line = nullptr;
    WatchedText* text = nullptr;
};

// The index of the first hint of the kind; -1 without one.
qsizetype FindHint(const QList<SeenHint>& hints, const QString& kind)
{
    const auto found =
        std::find_if(hints.begin(), hints.end(), [&](const SeenHint& hint) { return hint.kind == kind; });
    return found == hints.end() ? -1 : found - hints.begin();
}

} // namespace

// Answering No has to stop before the first step that has an effect: no OnDeleted, no hint, no
// modified flag, and the entry stays both listed and current.
TEST(DefinitionEntryOperationsTest, NoLeavesEverythingAsItWas)
{
    DeleteTree tree;
    SetCurrentTreeEntry(tree.text);
    ScriptedMessageBoxes boxes{IDNO};
    tree.text->RemoveEntry();
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Shown()[0].text, "Eintrag wirklich löschen?");
    EXPECT_EQ(boxes.Shown()[0].type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
    EXPECT_EQ(tree.watch.deleted, 0);
    EXPECT_EQ(tree.watch.onDeletedRuns, 0);
    EXPECT_EQ(tree.document.m_Root->m_Elemente->GetSize(), 2);
    EXPECT_FALSE(tree.document.IsModified());
    EXPECT_TRUE(tree.document.m_View.m_Hints.isEmpty());
    EXPECT_EQ(GetCurrentTreeEntry(), tree.text);
}

TEST(DefinitionEntryOperationsTest, YesRemovesTellsTheViewsAndFreesTheEntry)
{
    DeleteTree tree;
    // Kept for its address. After RemoveEntry the object is freed, and the pointer is only
    // compared with the one in the hint.
    CTreeEntry* removed = tree.text;
    SetCurrentTreeEntry(removed);
    ScriptedMessageBoxes boxes{IDYES};
    tree.text->RemoveEntry();

    EXPECT_EQ(boxes.Count(), 1);
    // OnDeleted ran first, while the entry was still in its list and before the views heard of it.
    EXPECT_EQ(tree.watch.onDeletedRuns, 1);
    // The line and the text are both still listed at that moment, hence 2.
    EXPECT_EQ(tree.watch.listSizeAtOnDeleted, 2);
    const qsizetype hint = FindHint(tree.document.m_View.m_Hints, "Delete");
    ASSERT_GE(hint, 0);
    EXPECT_EQ(tree.document.m_View.m_Hints[hint].number, HINT_DELETE);
    EXPECT_EQ(tree.document.m_View.m_Hints[hint].entry, removed);
    // The number of hints seen in OnDeleted may not exceed the index of the Delete hint. Had the
    // views been told first, with Delete at index 0, OnDeleted would have counted at least 1, and
    // 1 <= 0 fails.
    EXPECT_LE(tree.watch.hintsAtOnDeleted, hint);
    EXPECT_TRUE(tree.document.IsModified());
    EXPECT_EQ(tree.watch.deleted, 1);
    ASSERT_EQ(tree.document.m_Root->m_Elemente->GetSize(), 1);
    EXPECT_EQ(tree.document.m_Root->m_Elemente->GetAt(0), tree.line);
    // The freed entry was the current one, so the removal must also reset the current entry or it
    // would dangle.
    EXPECT_EQ(GetCurrentTreeEntry(), nullptr);

    // The last entry of a list leaves the list empty, not gone.
    ScriptedMessageBoxes again{IDYES};
    tree.line->RemoveEntry();
    ASSERT_NE(tree.document.m_Root->m_Elemente, nullptr);
    EXPECT_EQ(tree.document.m_Root->m_Elemente->GetSize(), 0);
}

TEST(DefinitionEntryOperationsTest, EveryElementClassDeletesAfterTheQuestion)
{
    TestLayoutDocument document;
    // Each function calls RemoveEntry through the concrete class. The order must match that of the
    // entries below, because the casts are unchecked and the shared index is what pairs them.
    const std::function<void(CTreeEntry*)> removeOf[] = {
        [](CTreeEntry* entry) { static_cast<CFormular_Linie*>(entry)->RemoveEntry(); },
        [](CTreeEntry* entry) { static_cast<CFormular_Bitmap*>(entry)->RemoveEntry(); },
        [](CTreeEntry* entry) { static_cast<CLayouteinstellungen*>(entry)->RemoveEntry(); },
    };
    CTreeEntry* entries[] = {document.m_Root->Add(new CFormular_Linie),
                             document.m_Root->Add(new CFormular_Bitmap),
                             document.m_Root->Add(new CLayouteinstellungen)};
    for (int index = 0; index < 3; ++index) {
        ScriptedMessageBoxes boxes{IDYES};
        removeOf[index](entries[index]);
        EXPECT_EQ(boxes.Count(), 1);
        // Three entries at the start leave 2, 1 and 0 after the rounds with index 0, 1 and 2.
        EXPECT_EQ(document.m_Root->m_Elemente->GetSize(), 2 - index);
    }
}

TEST(DefinitionEntryOperationsTest, ARefusedDeleteSaysSoAndRemovesNothing)
{
    // CanDelete answers 0 here, so the only box is the refusal and no question comes before it.
    DeleteTree tree(0);
    ScriptedMessageBoxes boxes;
    tree.text->RemoveEntry();
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Shown()[0].text, "Eintrag kann nicht gelöscht werden");
    // The mask leaves just the button bits, so the icon of the message is not fixed by this test.
    EXPECT_EQ(boxes.Shown()[0].type & MB_TYPEMASK, static_cast<UINT>(MB_OK));
    EXPECT_EQ(tree.document.m_Root->m_Elemente->GetSize(), 2);
    EXPECT_EQ(tree.watch.deleted, 0);
    EXPECT_FALSE(tree.document.IsModified());
}

TEST(DefinitionEntryOperationsTest, AnEntryOutsideItsListIsNeitherAskedForNorRemoved)
{
    Watch watch;
    {
        TestElementContainer container;
        std::unique_ptr<CTreeEntry> held = std::make_unique<WatchedText>(&watch);
        // The reference stays good while the unique_ptr is moved into the container and back,
        // since the object itself does not move.
        auto& loose = static_cast<WatchedText&>(*held);
        ScriptedMessageBoxes boxes{IDYES};
        loose.RemoveEntry();
        // Without a list link nothing happens at all, and the scripted Yes is not used up.
        EXPECT_EQ(boxes.Count(), 0);

        // Taken out, its list link names a list that no longer holds it.
        CObArray other;
        held = container.AdoptChild(std::move(held), &other, {.link = ChildLink::Keep})->TakeOut();
        loose.RemoveEntry();
        // With a list link a box does appear, but the list does not hold the entry, so even a Yes
        // leads to no OnDeleted and no deletion.
        EXPECT_EQ(boxes.Count(), 1);
        EXPECT_EQ(watch.onDeletedRuns, 0);
        EXPECT_EQ(loose.DeleteSelf(), 0);
        EXPECT_EQ(watch.deleted, 0);
    }
    // The unique_ptr was still the owner and freed the element once at the end of the block. The
    // Watch lies outside the block so that it can be read afterwards.
    EXPECT_EQ(watch.deleted, 1);
}

TEST(DefinitionEntryOperationsTest, TheRemovalWithoutAQuestionNeedsADocument)
{
    Watch watch;
    {
        TestElementContainer container;
        auto* text = container.Add(new WatchedText(&watch));
        ScriptedMessageBoxes boxes;
        // This container belongs to no document, so DeleteSelf returns 0 and the text stays listed
        // until the container frees it at the end of the block.
        EXPECT_EQ(text->DeleteSelf(), 0);
        EXPECT_EQ(container.m_Elemente->GetSize(), 1);
        EXPECT_EQ(watch.deleted, 0);
        EXPECT_EQ(boxes.Count(), 0);
    }
    EXPECT_EQ(watch.deleted, 1);

    DeleteTree tree;
    CTreeEntry* removed = tree.text;
    SetCurrentTreeEntry(removed);
    ScriptedMessageBoxes boxes;
    // The result 1 reports a removal. The effects are those of a confirmed RemoveEntry, only
    // without a box.
    EXPECT_EQ(tree.text->DeleteSelf(), 1);
    EXPECT_EQ(boxes.Count(), 0);
    EXPECT_EQ(tree.watch.onDeletedRuns, 1);
    EXPECT_EQ(tree.watch.deleted, 1);
    EXPECT_EQ(tree.document.m_Root->m_Elemente->GetSize(), 1);
    EXPECT_TRUE(tree.document.IsModified());
    const qsizetype hint = FindHint(tree.document.m_View.m_Hints, "Delete");
    ASSERT_GE(hint, 0);
    EXPECT_EQ(tree.document.m_View.m_Hints[hint].number, HINT_DELETE);
    EXPECT_EQ(tree.document.m_View.m_Hints[hint].entry, removed);
    EXPECT_EQ(GetCurrentTreeEntry(), nullptr);

    // The frame element and the page settings remove themselves the same way.
    CRahmenelement* frame = tree.document.m_Root->Add(new CRahmenelement);
    CLayouteinstellungen* settings = tree.document.m_Root->Add(new CLayouteinstellungen);
    EXPECT_EQ(frame->DeleteSelf(), 1);
    EXPECT_EQ(settings->DeleteSelf(), 1);
    // The line was left alone in the list; two entries were added and both removed again, so the
    // size is back at 1.
    EXPECT_EQ(tree.document.m_Root->m_Elemente->GetSize(), 1);
}

TEST(DefinitionEntryOperationsTest, TreeItemsWithAndWithoutTheirChildren)
{
    TestLayoutDocument document;
    TestElementContainer* container = document.m_Root;
    auto* text = container->Add(new CFormular_Text);
    text->SetBezeichnung("Anschrift");
    container->Add(new CRahmenelement);
    auto* settings = container->Add(new CLayouteinstellungen);

    CTreeCtrlEx tree;
    // The last argument chooses the depth: 0 inserts just the entry with a placeholder for its
    // children, 1 inserts the children as well.
    container->InsertIntoTree(&tree, nullptr, 0);
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    QTreeWidgetItem* item = tree.topLevelItem(0);
    EXPECT_EQ(item->text(0), "Formular");
    EXPECT_EQ(tree.GetTreeEntry(item), container);
    // Only the expand placeholder, collapsed.
    ASSERT_EQ(item->childCount(), 1);
    // Item data 0 marks the placeholder: it stands for no entry, unlike the real items, which lead
    // back to theirs.
    EXPECT_EQ(tree.GetItemData(item->child(0)), 0u);
    EXPECT_FALSE(item->isExpanded());

    // Clearing frees the items, so the old item pointer is dead and is fetched again after the
    // next insert.
    tree.clear();
    container->InsertIntoTree(&tree, nullptr, 1);
    item = tree.topLevelItem(0);
    // The frame element gets no item.
    ASSERT_EQ(item->childCount(), 2);
    EXPECT_EQ(item->child(0)->text(0), "Anschrift");
    EXPECT_EQ(tree.GetTreeEntry(item->child(0)), text);
    EXPECT_EQ(item->child(0)->data(0, kTreeItemImageRole).toInt(), g_nImage1094);
    EXPECT_EQ(item->child(0)->childCount(), 0);
    EXPECT_EQ(item->child(1)->text(0), "Layouteinstellungen");
    EXPECT_EQ(tree.GetTreeEntry(item->child(1)), settings);

    tree.clear();
    CRahmenelement frame;
    frame.InsertIntoTree(&tree, nullptr, 1);
    EXPECT_EQ(tree.topLevelItemCount(), 0);

    // A container holding only a frame element offers nothing to expand.
    TestElementContainer frameOnly;
    frameOnly.Add(new CRahmenelement);
    frameOnly.InsertIntoTree(&tree, nullptr, 0);
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    // No placeholder either: it depends on children that would get an item, not on the list being
    // non-empty.
    EXPECT_EQ(tree.topLevelItem(0)->childCount(), 0);
}
