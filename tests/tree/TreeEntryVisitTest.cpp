/*
 * Runs visitors down and requests up a small fixed tree and checks which entries they reach, in
 * which order, and what the calls answer. Downward visits go through Accept, along a path of list
 * names, or from the root; upward ones go through AcceptToTop and SendToParent. Most tests build
 * their own MockProject, in which Projekt holds the folders Akten and Rechnungen and the document
 * Notiz, and Akten holds Brief. The expected orders and counts follow from that shape, so a change
 * to the mock tree changes them too.
 */
#include "tests/tree/MockTree.h"
#include "tree/CCollectTreeReference.h"
#include "tree/CDataNote.h"
#include "tree/COSpider.h"
#include "tree/COToTop.h"
#include "tree/CspCountElements.h"
#include "tree/TreeRequests.h"
#include "tree/TreeVisitors.h"
#include "ui/CInterface.h"

#include <gtest/gtest.h>

#include <vector>

#include <QStringList>

namespace {

// Returns the titles in the order the spider is handed the entries. A title listed in skipBelow
// makes the spider's function answer false for that entry, which keeps the visit out of its
// children.
QStringList VisitOrder(CTreeEntry* start, const QStringList& skipBelow = {})
{
    QStringList order;
    COSpider spider([&](CTreeEntry* entry) {
        // The title is recorded before the answer is given, so an entry whose children are skipped
        // still appears in the list itself.
        order << entry->GetBezeichnung().q();
        return !skipBelow.contains(entry->GetBezeichnung().q());
    });
    start->Accept(&spider);
    return order;
}

int Count(CTreeEntry* start)
{
    CspCountElements counter;
    start->Accept(&counter);
    return counter.GetCount();
}

// A request that counts how often it was handed on.
class CountingRequest : public CToTop
{
public:
    // Counts calls of OnVisit, not entries, so a call that SendToParent makes itself is included.
    void OnVisit() override { ++visits; }
    int visits = 0;
};

TEST(TreeEntryVisitTest, VisitorSeesEachEntryBeforeItsChildrenListByList)
{
    MockProject project;
    // Brief stands between Akten and Rechnungen because a folder's subtree is finished before its
    // sibling starts. Notiz comes last because the root's folder list is visited before its
    // document list.
    EXPECT_EQ(VisitOrder(project.root), (QStringList{"Projekt", "Akten", "Brief", "Rechnungen", "Notiz"}));
}

TEST(TreeEntryVisitTest, FalseAnswerSkipsTheChildrenButNotTheSiblings)
{
    MockProject project;
    // Only Brief is missing, as it is the one entry below Akten.
    EXPECT_EQ(VisitOrder(project.root, {"Akten"}), (QStringList{"Projekt", "Akten", "Rechnungen", "Notiz"}));
    // A false answer at the start entry ends the visit after one entry.
    EXPECT_EQ(VisitOrder(project.root, {"Projekt"}), (QStringList{"Projekt"}));
}

TEST(TreeEntryVisitTest, CountElementsCountsEveryEntryTheVisitReaches)
{
    MockProject project;
    EXPECT_EQ(Count(project.root), 5);
    EXPECT_EQ(Count(project.akten), 2);
    EXPECT_EQ(project.document.CountElements(), 5);

    // A document that was never given a root must count 0 and not follow a null root.
    CTreeDocument withoutRoot;
    EXPECT_EQ(withoutRoot.CountElements(), 0);
    EXPECT_EQ(withoutRoot.GetRootEntry(), nullptr);
}

TEST(TreeEntryVisitTest, NullAndBareVisitorsChangeNothing)
{
    MockProject project;
    // The answers for a null visitor differ: Accept gives 1 while AcceptAlongPath gives 0. Callers
    // that test the result depend on this.
    EXPECT_EQ(project.root->Accept(nullptr), 1);
    EXPECT_EQ(project.root->AcceptAlongPath("Ordner", nullptr), 0);
    CSpider bare;
    // The base classes work as visitors without any override, and their default answers let the
    // walk end with 1.
    EXPECT_EQ(project.root->Accept(&bare), 1);
    CToTop bareRequest;
    EXPECT_EQ(project.brief->AcceptToTop(&bareRequest), 1);
}

TEST(TreeEntryVisitTest, AcceptAlongPathFollowsListNames)
{
    MockProject project;
    // The path names child lists, separated by backslashes, and each step applies to all entries
    // the step before has reached. The answer tells whether the first list exists on the start
    // entry, the count how many entries were visited.
    struct Row
    {
        const char* path;
        int answer;
        int count;
    };
    // Entries that are only passed through are not visited: "Ordner\Dokument" goes through Akten
    // and Rechnungen but counts just Brief, giving 1. With "Ordner" alone the subtrees are visited
    // too, giving 3.
    const Row rows[] = {
        {"", 1, 5},                 // an empty path visits like Accept
        {"Ordner", 1, 3},           // Akten with Brief, Rechnungen
        {"Dokument", 1, 1},         // Notiz
        {"Ordner\\Dokument", 1, 1}, // the documents of all folders: Brief
        {"Ablage", 0, 0},           // a list the root does not have
        {"Ablage\\Dokument", 0, 0},
        {"Ordner\\Ablage", 1, 0}, // the folders have no such list: nothing below them is visited
    };
    for (const Row& row : rows) {
        // The counter keeps adding over several visits, so each row needs a new one.
        CspCountElements counter;
        EXPECT_EQ(project.root->AcceptAlongPath(row.path, &counter), row.answer) << row.path;
        EXPECT_EQ(counter.GetCount(), row.count) << row.path;
    }
}

TEST(TreeEntryVisitTest, AcceptAlongPathOnRootStartsAtTheTopDocument)
{
    MockProject project;
    CspCountElements counter;
    // Brief has no folders of its own. The count of 3 (Akten, Brief, Rechnungen) shows that the
    // path starts at the root and not at the entry asked.
    EXPECT_EQ(project.brief->AcceptAlongPathOnRoot("Ordner", &counter), 1);
    EXPECT_EQ(counter.GetCount(), 3);

    // This entry was put into no document, so there is no root to start from and the answer is 0.
    MockTreeEntry loose("lose");
    EXPECT_EQ(loose.AcceptAlongPathOnRoot("Ordner", &counter), 0);

    // A cycle of master documents visits nothing.
    MockTreeDocument other;
    // Each document names the other as its master, so following the masters never arrives at a
    // topmost one. The call has to notice this and return instead of looping.
    project.document.SetMasterDocument(&other);
    other.SetMasterDocument(&project.document);
    CspCountElements cycled;
    EXPECT_EQ(project.brief->AcceptAlongPathOnRoot("Ordner", &cycled), 0);
    EXPECT_EQ(cycled.GetCount(), 0);
    // The other document is declared after the project and so destroyed first. Breaking the cycle
    // here keeps the project's document from pointing at a destroyed master.
    project.document.SetMasterDocument(nullptr);
}

TEST(TreeEntryVisitTest, AcceptOnRootVisitsTheWholeTreeFromAnyEntry)
{
    MockProject project;
    CspCountElements counter;
    EXPECT_EQ(project.brief->AcceptOnRoot(&counter), 1);
    EXPECT_EQ(counter.GetCount(), 5);
    // A null visitor gives 0 here, unlike the 1 that Accept gives.
    EXPECT_EQ(project.brief->AcceptOnRoot(nullptr), 0);
}

TEST(TreeEntryVisitTest, EnthaeltFindsOnlyEntriesOfTheVisitedSubtree)
{
    MockProject project;
    CEnthaelt inFolder(project.brief);
    project.akten->Accept(&inFolder);
    EXPECT_EQ(inFolder.GetFound(), 1);

    // Brief is in the same tree but not below Rechnungen, so the search must not find it.
    CEnthaelt elsewhere(project.brief);
    project.rechnungen->Accept(&elsewhere);
    EXPECT_EQ(elsewhere.GetFound(), 0);

    // The entry where the visit starts belongs to the visited subtree, so an entry contains
    // itself.
    CEnthaelt itself(project.notiz);
    project.notiz->Accept(&itself);
    EXPECT_EQ(itself.GetFound(), 1);
}

TEST(TreeEntryVisitTest, CollectReferenceRenumbersChildrenBeforeTheirParent)
{
    MockProject project;
    // Numbers 1..5 in the source document, in attach order: Projekt, Akten, Brief, Rechnungen, Notiz.
    EXPECT_EQ(project.root->GetDataNoteId(), 1);
    EXPECT_EQ(project.brief->GetDataNoteId(), 3);

    MockTreeDocument target;
    // The target hands out its numbers from 11 on. Through the whole test Brief gets 11, Akten 12
    // and the fresh entry 13.
    target.m_NextNumber = 11;
    CObArray pairs;
    CspCollectReference collect;
    collect.SetDocument(&target);
    collect.SetPairs(&pairs);
    project.akten->Accept(&collect);

    // The base cases run after the children: Brief is renumbered first.
    EXPECT_EQ(project.brief->GetDataNoteId(), 11);
    EXPECT_EQ(project.akten->GetDataNoteId(), 12);
    ASSERT_EQ(pairs.GetSize(), 2);
    // The pairs are in the order of renumbering, so the first one belongs to Brief, whose number
    // goes from 3 to 11.
    auto* first = static_cast<CCollectTreeReference*>(pairs.GetAt(0));
    EXPECT_EQ(first->m_OldNumber, 3);
    EXPECT_EQ(first->m_NewNumber, 11);
    // The test deletes the recorded pairs itself. Emptying the array afterwards leaves no dangling
    // pointers in it and lets the size check below start from 0.
    for (int index = 0; index < pairs.GetSize(); ++index)
        delete pairs.GetAt(index);
    pairs.RemoveAll();

    // An entry without a note (number 0) records nothing.
    MockTreeEntry fresh("neu");
    CspCollectReference again;
    again.SetDocument(&target);
    again.SetPairs(&pairs);
    fresh.Accept(&again);
    // The entry is still numbered by the target; only the record of old and new number is left
    // out.
    EXPECT_EQ(fresh.GetDataNoteId(), 13);
    EXPECT_EQ(pairs.GetSize(), 0);
}

TEST(TreeEntryVisitTest, ForEachDescendantAndShownChildren)
{
    MockProject project;
    QStringList seen;
    // The start entry is not handed to the function, so Projekt is missing from the list, unlike
    // in a visit with Accept.
    CTreeEntry::ForEachDescendant(project.root, [&](CTreeEntry* entry) {
        seen << entry->GetBezeichnung().q();
        return true;
    });
    EXPECT_EQ(seen, (QStringList{"Akten", "Brief", "Rechnungen", "Notiz"}));

    int calls = 0;
    // The comma expression counts the call and then returns true, so a count of 0 can only mean
    // that a leaf has no descendants to offer.
    CTreeEntry::ForEachDescendant(project.notiz, [&](CTreeEntry*) { return ++calls, true; });
    EXPECT_EQ(calls, 0);

    EXPECT_EQ(project.notiz->HasShownChildren(0), 0);
    // With argument 1 only children shown in the tree count, with 0 any child does. Hiding Brief,
    // the only child of Akten, therefore changes the first answer to 0 and leaves the second at 1.
    EXPECT_EQ(project.akten->HasShownChildren(1), 1);
    project.brief->m_Shown = 0;
    EXPECT_EQ(project.akten->HasShownChildren(1), 0);
    EXPECT_EQ(project.akten->HasShownChildren(0), 1);
}

// A child that counts how often it is asked whether the tree shows it.
class CountingChild : public MockTreeEntry
{
public:
    // The children of one case share the counter behind the pointer, so it adds up the questions
    // put to all of them.
    CountingChild(int shown, int* asked) : m_Asked(asked) { m_Shown = shown; }
    int IsShownInTree() override { return ++*m_Asked, m_Shown; }

private:
    int* m_Asked;
};

TEST(TreeEntryVisitTest, ShownChildrenAreAskedOnlyUpToTheFirstShownOne)
{
    // The search must stop at the first shown child. For {0, 1, 1, 1} the first child is asked and
    // is hidden, the second is asked and is shown, and the last two are never asked, so the answer
    // is 1 after 2 questions.
    struct Case
    {
        std::vector<int> shown;
        // A shown grandchild below the first child, which does not count.
        bool grandchild;
        int answer;
        int asked;
    } cases[] = {
        {{}, false, 0, 0},        {{0}, false, 0, 1},          {{0}, true, 0, 1},
        {{1, 0, 0}, false, 1, 1}, {{0, 1, 1, 1}, false, 1, 2}, {{0, 0, 1}, false, 1, 3},
        {{0, 0, 0}, false, 0, 3},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::PrintToString(test.shown));
        int asked = 0;
        MockTreeEntry parent("Akten");
        for (int shown : test.shown)
            parent.AddChild("Dokument", new CountingChild(shown, &asked));
        if (test.grandchild)
            static_cast<MockTreeEntry*>(parent.m_Dokument.GetAt(0))
                ->AddChild("Dokument", new MockTreeEntry("Seite"));
        EXPECT_EQ(parent.HasShownChildren(1), test.answer);
        EXPECT_EQ(asked, test.asked);
        asked = 0;
        // With argument 0 it is enough that a child exists, so no child is asked and the count
        // stays at 0.
        EXPECT_EQ(parent.HasShownChildren(0), test.shown.empty() ? 0 : 1);
        EXPECT_EQ(asked, 0);
    }
}

TEST(TreeEntryVisitTest, PropertyRequestIsAnsweredByTheFirstAncestorThatHasAValue)
{
    MockProject project;
    project.root->m_Properties["Kunde"] = "Muster GmbH";
    project.akten->m_Properties["Kunde"] = "Akten AG";
    project.akten->m_Properties["Leer"] = "leerwert";
    project.root->m_Properties["Leer"] = "vom Projekt";

    struct Row
    {
        CTreeEntry* start;
        const char* name;
        const char* expected;
    };
    const Row rows[] = {
        {project.brief, "Kunde", "Akten AG"},      // the nearest ancestor answers
        {project.notiz, "Kunde", "Muster GmbH"},   // the root's answer
        {project.brief, "Leer", ""},               // "leerwert" ends the walk with the empty text
        {project.brief, "Unbekannt", "Startwert"}, // nobody answers: the result stays
    };
    for (const Row& row : rows) {
        CToTopPropertyValue request(row.name);
        // The preset text tells an untouched result from an answer that is empty. AcceptToTop
        // gives 1 in both cases, so its return value does not tell whether a value was found.
        request.SetValue("Startwert");
        EXPECT_EQ(row.start->AcceptToTop(&request), 1) << row.name;
        EXPECT_EQ(request.GetValue(), row.expected) << row.name;
    }

    // SendToParent starts above the entry itself.
    project.brief->m_Properties["Kunde"] = "Brief selbst";
    // Brief now has a value of its own, which must not be returned: the nearest one above it is
    // that of Akten.
    CToTopPropertyValue fromParent("Kunde");
    project.brief->SendToParent(&fromParent);
    EXPECT_EQ(fromParent.GetValue(), "Akten AG");
}

TEST(TreeEntryVisitTest, ReplaceAndCollectRequestsAreAnsweredAllTheWayUp)
{
    MockProject project;
    project.root->m_Properties["Kunde"] = "Muster GmbH";
    project.root->m_Properties["Jahr"] = "2026";
    project.akten->m_Properties["Kunde"] = "Akten AG";
    // Each name in brackets is looked up separately on the way up. Kunde is taken from Akten, the
    // nearest holder, Jahr from the root, and [Brief] stays as it is because no entry has such a
    // property.
    CToTopReplaceProperty replace("[Kunde] [Jahr] [Brief]");
    EXPECT_EQ(project.brief->AcceptToTop(&replace), 1);
    EXPECT_EQ(replace.GetText(), "Akten AG 2026 [Brief]");

    CInterface near, far, other;
    project.akten->m_Offered[7] = &near;
    project.root->m_Offered[7] = &far;
    project.root->m_Offered[8] = &other;
    CParentInterfaceCollector collector(7);
    EXPECT_EQ(project.brief->AcceptToTop(&collector), 1);
    ASSERT_EQ(collector.GetCount(), 2);
    // Unlike a property request, the collector goes on after the first answer. The results run
    // from the nearest ancestor to the root, the interface under number 8 is left out, and an
    // index past the end gives null.
    EXPECT_EQ(collector.GetAt(0), &near);
    EXPECT_EQ(collector.GetAt(1), &far);
    EXPECT_EQ(collector.GetAt(2), nullptr);
}

TEST(TreeEntryVisitTest, FunctionRequestEndsWhereItsFunctionAnswersFalse)
{
    MockProject project;
    QStringList passed;
    COToTop request([&](CTreeEntry* entry) {
        passed << entry->GetBezeichnung().q();
        // Akten is still handed to the function, but its false answer keeps the request from
        // reaching Projekt and turns the result into 0.
        return entry != project.akten;
    });
    EXPECT_EQ(project.brief->AcceptToTop(&request), 0);
    EXPECT_EQ(passed, (QStringList{"Brief", "Akten"}));
}

TEST(TreeEntryVisitTest, SendToParentOfARootAnswersOneWithoutVisiting)
{
    MockProject project;
    CountingRequest request;
    // With no parent to go to, the request counts as handled and gives 1, while a null request
    // gives 0.
    EXPECT_EQ(project.root->SendToParent(&request), 1);
    EXPECT_EQ(request.visits, 0);
    EXPECT_EQ(project.root->SendToParent(nullptr), 0);

    CountingRequest fromLeaf;
    EXPECT_EQ(project.brief->SendToParent(&fromLeaf), 1);
    // SendToParent itself, then Akten and Projekt.
    EXPECT_EQ(fromLeaf.visits, 3);
}

TEST(TreeEntryVisitTest, SendToRootOffersTheVisitorAtTheTopmostEntry)
{
    MockProject project;
    CspCountElements counter;
    SendToRoot(&counter, project.brief);
    EXPECT_EQ(counter.GetCount(), 5);
    // The counter would go on from 5 if anything were visited, so the unchanged value shows that a
    // null start does nothing.
    SendToRoot(&counter, nullptr);
    EXPECT_EQ(counter.GetCount(), 5);
}

} // namespace
