/*
 * Checks how entries, their documents and the attached views work together. An entry looks for its
 * document through its parents, a document passes change hints on to its views and hands out note
 * numbers, and observers hear of its modified flag. Tree cases start from a fresh MockProject, act
 * on it and then read the recording views or the returned values. State carries over inside a
 * case, such as cached root documents, collected hints and the number counter, so the order of the
 * statements is part of what is checked.
 */
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/tree/MockTree.h"
#include "tree/CDataNote.h"
#include "tree/CDocumentNotify.h"
#include "tree/TreeHintNumbers.h"

#include <gtest/gtest.h>

namespace {

TEST(TreeDocumentTest, EntriesFindTheDocumentOfTheirNearestAncestor)
{
    MockProject project;
    // Only what the entries got attached to; a loose child finds its parent's document.
    auto* loose = new MockTreeEntry("lose");
    // Adding a child sets its parent but gives it no document of its own. GetOwnDocument therefore
    // stays null, while GetDocument and FindTreeDocument go up through akten and reach the
    // project's document.
    project.akten->AddChild("Dokument", loose);
    EXPECT_EQ(loose->GetOwnDocument(), nullptr);
    EXPECT_EQ(FindTreeDocument(loose), &project.document);
    EXPECT_EQ(loose->GetDocument(), &project.document);

    // With neither a parent nor a document the search has nowhere to go and ends in null.
    MockTreeEntry free("frei");
    EXPECT_EQ(FindTreeDocument(&free), nullptr);
    EXPECT_EQ(free.GetRootDocument(), nullptr);
}

TEST(TreeDocumentTest, RootDocumentIsCachedUntilTheEntryIsAttachedAgain)
{
    MockProject project;
    MockTreeDocument master;
    EXPECT_EQ(project.brief->GetRootDocument(), &project.document);

    // The lookup above has already stored its answer in the entry. A new master does not reach
    // entries that were asked before, so brief still names the old root.
    project.document.SetMasterDocument(&master);
    EXPECT_EQ(project.brief->GetRootDocument(), &project.document); // the cached answer

    // Attaching drops the stored answer even when it is the same document again, so the next
    // lookup follows the new master link.
    project.brief->AttachDocument(&project.document);
    EXPECT_EQ(project.brief->GetRootDocument(), &master);
    // master is declared after project and so is destroyed first. Clearing the link here keeps the
    // project's document from pointing at a dead master.
    project.document.SetMasterDocument(nullptr);
}

TEST(TreeDocumentTest, AttachingSomethingElseLeavesTheEntryWithoutDocumentOrNote)
{
    MockTreeEntry entry("frei");
    CDataNote notADocument;
    // AttachDocument accepts an object of another class but treats it as no document. Without a
    // document no note is created either, so both getters stay null.
    entry.AttachDocument(&notADocument);
    EXPECT_EQ(entry.GetOwnDocument(), nullptr);
    EXPECT_EQ(entry.GetDataNote(), nullptr);
}

TEST(TreeDocumentTest, FindRootDocumentStopsAtTheTopAtASelfLinkAndInACycle)
{
    MockTreeDocument a;
    MockTreeDocument b;
    MockTreeDocument c;
    EXPECT_EQ(FindRootDocument(&a), &a);
    // A document that is its own master counts as a root, so the walk must end there instead of
    // looping.
    a.SetMasterDocument(&a);
    EXPECT_EQ(FindRootDocument(&a), &a);
    a.SetMasterDocument(&b);
    b.SetMasterDocument(&c);
    EXPECT_EQ(FindRootDocument(&a), &c);
    // The walk from a passes b and reaches c, whose master is the starting point again. It stops
    // at c, the same answer as for the open chain, and does not run forever.
    c.SetMasterDocument(&a); // a cycle of masters
    EXPECT_EQ(FindRootDocument(&a), &c);
    EXPECT_EQ(FindRootDocument(nullptr), nullptr);
}

TEST(TreeDocumentTest, ViewsReceiveTheHintsInOrderWithTheirNumbers)
{
    MockProject project;
    MockRecordingView tree;
    MockRecordingView form;
    project.document.AddView(&tree);
    project.document.AddView(&form);

    project.document.SendModifyHint(project.brief, nullptr);
    // The last argument names the sending view, which is skipped because it already knows of the
    // change. Hence form ends up with five hints and tree with six.
    project.document.SendAddBehindHint(project.root, project.akten, project.rechnungen, 0, &form);
    project.document.SendAddChildHint(project.akten, project.brief, 1, nullptr);
    project.document.UpdateDelete(project.notiz, nullptr);
    // The target view is only data inside the hint and does not limit who receives it: form gets
    // this one too, or its count would be four.
    project.document.SendMarkHint(project.akten, 1, &tree, nullptr);
    // The entry's own sender goes through the entry's document. It passes no target, so the hint
    // arrives with activate 0 and a null target.
    project.brief->SendMarkHint(0);
    // Senders given a null entry send nothing.
    project.document.SendModifyHint(nullptr, nullptr);
    // Either position counts: a null parent stops the hint here, and a null child stops it in the
    // next call.
    project.document.SendAddBehindHint(nullptr, project.akten, project.rechnungen, 1, nullptr);
    project.document.SendAddChildHint(project.akten, nullptr, 1, nullptr);
    project.document.UpdateDelete(nullptr, nullptr);
    project.document.SendMarkHint(nullptr, 0, nullptr, nullptr);

    // This has to be an ASSERT, because the loop and the checks below index the list up to 5 and
    // must not run on a shorter one.
    ASSERT_EQ(tree.m_Hints.size(), 6);
    const QStringList kinds = {"CTreeModify", "CTreeAddBehind", "CTreeAddChild",
                               "CTreeDelete", "CTreeMark",      "CTreeMark"};
    // Both mark hints carry number 5, whether sent by the document or by the entry, so six hints
    // use five different numbers.
    const QList<LPARAM> numbers = {1, 2, 3, 4, 5, 5};
    for (int index = 0; index < 6; ++index) {
        EXPECT_EQ(tree.m_Hints[index].kind, kinds[index]) << index;
        EXPECT_EQ(tree.m_Hints[index].number, numbers[index]) << index;
    }
    EXPECT_EQ(tree.m_Hints[0].entry, project.brief);
    EXPECT_EQ(tree.m_Hints[1].parent, project.root);
    EXPECT_EQ(tree.m_Hints[1].predecessor, project.akten);
    EXPECT_EQ(tree.m_Hints[1].entry, project.rechnungen);
    EXPECT_EQ(tree.m_Hints[1].select, 0);
    EXPECT_EQ(tree.m_Hints[1].sender, &form);
    EXPECT_EQ(tree.m_Hints[2].select, 1);
    EXPECT_EQ(tree.m_Hints[3].entry, project.notiz);
    EXPECT_EQ(tree.m_Hints[4].activate, 1);
    EXPECT_EQ(tree.m_Hints[4].target, &tree);
    EXPECT_EQ(tree.m_Hints[5].entry, project.brief);
    EXPECT_EQ(tree.m_Hints[5].activate, 0);
    EXPECT_EQ(tree.m_Hints[5].target, nullptr);

    // The sender of hint 2 is left out.
    EXPECT_EQ(form.m_Hints.size(), 5);
}

TEST(TreeDocumentTest, EntryModifyHintGoesOnlyToTheEntrysOwnDocument)
{
    MockProject project;
    MockRecordingView view;
    project.document.AddView(&view);
    auto* loose = project.akten->AddChild("Dokument", new MockTreeEntry("lose"));
    // The entry's sender uses only its own document and does not search the parents. A loose entry
    // could find the document through akten, yet its hint goes nowhere.
    loose->SendModifyHint(nullptr);
    EXPECT_TRUE(view.m_Hints.isEmpty());
    project.akten->SendModifyHint(nullptr);
    ASSERT_EQ(view.m_Hints.size(), 1);
    EXPECT_EQ(view.m_Hints[0].number, HINT_MODIFY);
    // The view is now the sender itself and is left out, so the count stays at one.
    project.akten->SendModifyHint(&view);
    EXPECT_EQ(view.m_Hints.size(), 1);
}

TEST(TreeDocumentTest, RefreshAllViewsAnswersZeroWhenAViewRefuses)
{
    MockProject project;
    MockRecordingView view;
    project.document.AddView(&view);
    EXPECT_EQ(RefreshAllViews(&project.document), 1);
    ASSERT_EQ(view.m_Hints.size(), 1);
    EXPECT_EQ(view.m_Hints[0].number, HINT_REFRESH);
    // The view now throws on a refresh. The caller gets 0 as the answer and no exception gets
    // through to it.
    view.m_ThrowOnRefresh = true;
    EXPECT_EQ(RefreshAllViews(&project.document), 0);
}

TEST(TreeDocumentTest, ADestroyedViewLeavesItsDocument)
{
    MockProject project;
    {
        // The inner scope ends the view's life while the document lives on. The view has to take
        // itself off the document's list, or the hint sent afterwards would go to a destroyed
        // object.
        MockRecordingView view;
        project.document.AddView(&view);
        EXPECT_EQ(project.document.GetViews().size(), 1);
    }
    EXPECT_TRUE(project.document.GetViews().isEmpty());
    project.document.SendModifyHint(project.root, nullptr);
}

TEST(TreeDocumentTest, DataNoteNumbersAreNeverLoweredOrReused)
{
    CTreeDocument document;
    EXPECT_EQ(document.NextDataNoteNumber(), 1);
    // CheckID only ever raises the counter. After 7 the next number is 8; checking 3 is too low to
    // matter, and 8 has already been given out, so the next number is 9.
    document.CheckID(7);
    EXPECT_EQ(document.NextDataNoteNumber(), 8);
    document.CheckID(3);
    document.CheckID(8);
    EXPECT_EQ(document.NextDataNoteNumber(), 9);
}

TEST(TreeDocumentTest, CheckDataNoteCreatesANoteOnceThenRegistersItsNumber)
{
    MockTreeEntry entry("Akte");
    // Numbers come from a document, so without one the call creates no note.
    entry.CheckDataNote();
    EXPECT_EQ(entry.GetDataNote(), nullptr);

    MockTreeDocument document;
    // Attaching creates the note by itself with the fresh number 1. That number came from the
    // document, so it is not reported back through CheckID.
    entry.AttachDocument(&document);
    ASSERT_NE(entry.GetDataNote(), nullptr);
    EXPECT_EQ(entry.GetDataNote()->GetNumber(), 1);
    EXPECT_EQ(entry.GetDataNote()->GetObjectType(), "DataNote");
    EXPECT_TRUE(document.m_CheckedIds.isEmpty());
    // The note exists by now, so this call makes no second one and reports the existing number 1
    // to the document instead.
    entry.CheckDataNote();
    EXPECT_EQ(document.m_CheckedIds, QList<int>{1});
}

TEST(TreeDocumentTest, FindEntryByDataNoteId)
{
    MockProject project;
    EXPECT_EQ(FindEntryByDataNoteId(&project.document, 3), project.brief);
    EXPECT_EQ(FindEntryByDataNoteId(&project.document, 1), project.root);
    EXPECT_EQ(FindEntryByDataNoteId(&project.document, 99), nullptr);
    EXPECT_EQ(FindEntryByDataNoteId(nullptr, 1), nullptr);
}

TEST(TreeDocumentTest, ModifiedFlagObserversHearEverySet)
{
    CTreeDocument document;
    int calls = 0;
    // The wrong document would add 100 instead of 1, so a total of 3 proves both the number of
    // calls and the argument of each.
    CDocumentNotify observer([&](CTreeDocument* heard) { calls += heard == &document ? 1 : 100; }, &document);
    document.AddNotify(&observer);
    document.SetModifiedFlag(TRUE);
    // Setting the same value again still notifies, because the flag is not compared with its old
    // state first.
    document.SetModifiedFlag(TRUE);
    document.SetModifiedFlag(FALSE);
    EXPECT_EQ(calls, 3);
    // Only index 0 is valid with one observer. Both -1 and 1 answer 0 and leave the observer in
    // place, as the successful removal below shows.
    EXPECT_EQ(document.RemoveObserverAt(-1, 0), 0);
    EXPECT_EQ(document.RemoveObserverAt(1, 0), 0);
    EXPECT_EQ(document.RemoveObserver(&observer, 0), 1);
    EXPECT_EQ(document.RemoveObserver(&observer, 0), 0);
}

TEST(TreeDocumentTest, SaveQuestionNamesTheDocumentAndFollowsTheAnswer)
{
    MockTreeDocument document;
    {
        ScriptedMessageBoxes boxes;
        EXPECT_EQ(document.SaveModified(), TRUE);
        EXPECT_EQ(boxes.Count(), 0);
    }
    // The qualified name picks the version of CDocument and bypasses overrides in derived classes.
    document.CDocument::SetModifiedFlag(TRUE);
    struct Row
    {
        int answer;
        BOOL expected;
    };
    // Yes does not guarantee TRUE: here it answers FALSE just as Cancel does. Each round must see
    // exactly one box, so the modified flag has to survive all the answers before it.
    for (const Row row : {Row{IDCANCEL, FALSE}, Row{IDNO, TRUE}, Row{IDYES, FALSE}}) {
        ScriptedMessageBoxes boxes{row.answer};
        EXPECT_EQ(document.SaveModified(), row.expected) << row.answer;
        ASSERT_EQ(boxes.Count(), 1);
        EXPECT_EQ(boxes.Texts().first(), "Änderungen in unbenannt speichern?");
    }
    document.SetPathName("/home/anna/Akten.vkp");
    ScriptedMessageBoxes boxes{IDCANCEL};
    document.SaveModified();
    EXPECT_EQ(boxes.Texts().first(), "Änderungen in /home/anna/Akten.vkp speichern?");
}

TEST(TreeDocumentTest, InterfaceMapAnswersNeutrallyWhenEmpty)
{
    MockProject project;
    EXPECT_EQ(project.root->GetInterface(5), nullptr);
    EXPECT_EQ(project.root->RemoveInterface("5", 1), 0);
    EXPECT_EQ(project.root->RemoveInterfaceObject(nullptr), 0);
    CStringArray names;
    project.root->GetInterfaceNames(names);
    EXPECT_TRUE(names.IsEmpty());
    EXPECT_EQ(project.document.GetInterface(5), nullptr);
}

TEST(TreeDocumentTest, PlainEntryAnswersNeutrally)
{
    CTreeEntry entry;
    EXPECT_EQ(entry.GetBezeichnung(), "***");
    EXPECT_EQ(entry.GetIconName(), "default.jpg");
    EXPECT_TRUE(entry.GetHelpFileName().IsEmpty());
    EXPECT_TRUE(entry.GetTypeName().IsEmpty());
    EXPECT_EQ(entry.GetBackColor(), 0xFFFFFFu);
    EXPECT_EQ(IsValidPointer(nullptr), 0);
    // A pointer with all bits set is refused just like null.
    EXPECT_EQ(IsValidPointer(reinterpret_cast<void*>(~quintptr(0))), 0);
    EXPECT_EQ(IsValidPointer(&entry), 1);
}

TEST(TreeDocumentTest, NotePathAndCommonAncestors)
{
    MockProject project;
    CStringArray path;
    EXPECT_EQ(project.brief->CollectNotePath(path), 1);
    // The path runs from the root down: note 1 of the root, then for each step a name and the
    // number of the child, here 2 for akten and 3 for brief.
    EXPECT_EQ(path, (CStringArray{"1", "Ordner", "2", "Dokument", "3"}));
    // Only ancestors count, not the entries themselves. brief lies below akten and root, akten
    // below root alone, so the one they share is root; root has no ancestors and gives 0.
    EXPECT_EQ(project.brief->CountCommonAncestors(project.akten), 1);
    EXPECT_EQ(project.akten->CountCommonAncestors(project.rechnungen), 1);
    EXPECT_EQ(project.root->CountCommonAncestors(project.root), 0);
    EXPECT_EQ(project.root->CountCommonAncestors(nullptr), 0);

    MockTreeEntry free("frei");
    // The array starts with old content to show that it is emptied even when no path can be
    // collected.
    CStringArray stale{"x"};
    EXPECT_EQ(free.CollectNotePath(stale), 0);
    EXPECT_TRUE(stale.IsEmpty());
}

TEST(TreeDocumentTest, AViewRemovedDuringAnUpdateIsNotCalled)
{
    MockProject project;
    MockRecordingView later;
    struct RemovingView : MockRecordingView
    {
        void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override
        {
            MockRecordingView::OnUpdate(sender, hint, hintObject);
            GetDocument()->RemoveView(other);
        }
        CView* other = nullptr;
    } first;
    first.other = &later;
    // The order matters: first must be called while later is still waiting for its turn. The
    // document has to notice the removal in the middle of its round and skip later.
    project.document.AddView(&first);
    project.document.AddView(&later);
    project.document.SendModifyHint(project.root, nullptr);
    EXPECT_EQ(first.m_Hints.size(), 1);
    EXPECT_TRUE(later.m_Hints.isEmpty());
    EXPECT_EQ(later.GetDocument(), nullptr);
}

} // namespace
