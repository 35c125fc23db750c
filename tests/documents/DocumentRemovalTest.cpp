// Removing a document entry, deleting it with its files, and regrouping entries as follow-on pages.

#include "documents/CCheckToDelete.h"
#include "options/COptions.h"
#include "tests/documents/DocumentTreeFixture.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tree/CJobList.h"
#include "tree/TreeHintNumbers.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// The notice and the page question are compared by their beginning, the confirmation in full, so
// text that follows in the first two may vary without touching the tests.
const QString kFileStays = "Der Eintrag im Projektbaum wird entfernt";
const QString kReally = "Eintrag wirklich löschen?";
const QString kPages = "Dieses Bild besitzt untergeordnete Bilder.";

// Returns the titles in list order, because the order is what the tests compare. The list must
// hold CDokumentendatei objects, since the result of the cast is used directly.
QStringList Captions(CObArray* list)
{
    QStringList captions;
    for (CObject* object : *list)
        captions << dynamic_cast<CDokumentendatei*>(object)->GetBezeichnungText().q();
    return captions;
}

class DocumentRemovalTest : public testing::Test
{
protected:
    // theOptions is shared by all tests in the process. A test that switches the questions off
    // would otherwise silence them for the tests after it.
    void TearDown() override { theOptions.Keine_Ruckfrage_beim__Loschen_mit_Bilddatei = 0; }

    bool Exists(const QString& name) const { return QFileInfo::exists(tree.Path(name)); }
    // A document with three pages, each with a text file beside it, between two other documents.
    CDokumentendatei* DocumentWithPages()
    {
        // The neighbours make the position of the document visible: whatever takes its place must
        // end up between Vorher and Nachher.
        tree.Add("Vorher", "vorher.tif");
        CDokumentendatei* document = tree.Add("Akte", "akte.tif");
        for (const char* name : {"akte", "p1", "p2", "p3"})
            WriteText(tree.Path(QString(name) + ".txt"), "Text");
        tree.AddPage(document, "P1", "p1.tif");
        tree.AddPage(document, "P2", "p2.tif");
        tree.AddPage(document, "P3", "p3.tif");
        tree.Add("Nachher", "nachher.tif");
        return document;
    }

    DocumentTree tree;
};

} // namespace

// An entry with a file brings two boxes, the notice that the file stays and then the confirmation.
// An entry without a file brings the confirmation alone. Three calls therefore show 2 + 2 + 1 = 5
// boxes.
TEST_F(DocumentRemovalTest, RemovingAnEntryAsksAndLeavesTheFile)
{
    CDokumentendatei* withFile = tree.Add("Mit Datei", "da.tif");
    CDokumentendatei* withoutFile = tree.Add("Ohne Datei", "fehlt.tif", false);

    ScriptedMessageBoxes boxes{IDOK, IDNO, IDYES, IDYES};
    withFile->RemoveEntry();
    EXPECT_EQ(tree.Captions(), QStringList({"Mit Datei", "Ohne Datei"})) << "No keeps the entry";
    withFile->RemoveEntry();
    withoutFile->RemoveEntry();

    EXPECT_EQ(boxes.Texts().size(), 5);
    // The line above reports a wrong count, but the test would run on. This one stops it before
    // the list is indexed past its end.
    ASSERT_GE(boxes.Texts().size(), 5);
    EXPECT_TRUE(boxes.Texts()[0].startsWith(kFileStays));
    EXPECT_EQ(boxes.Texts()[1], kReally);
    EXPECT_TRUE(boxes.Texts()[2].startsWith(kFileStays));
    EXPECT_EQ(boxes.Texts()[3], kReally);
    EXPECT_EQ(boxes.Texts()[4], kReally) << "no notice for a missing file";
    EXPECT_TRUE(tree.Captions().isEmpty());
    EXPECT_TRUE(Exists("da.tif"));
}

TEST_F(DocumentRemovalTest, DeletingWithTheOptionSetAsksNothingAndDeletesFileTextAndEntry)
{
    theOptions.Keine_Ruckfrage_beim__Loschen_mit_Bilddatei = 1;
    CDokumentendatei* document = tree.Add("Scan", "scan.tif");
    WriteText(tree.Path("scan.txt"), "Text");
    // A side file with another extension than .txt, to show where the deletion of side files ends.
    WriteText(tree.Path("scan.ki"), "Antwort");
    ScriptedMessageBoxes boxes;
    document->DeleteWithFile();
    EXPECT_EQ(boxes.Count(), 0);
    EXPECT_FALSE(Exists("scan.tif"));
    EXPECT_FALSE(Exists("scan.txt"));
    EXPECT_TRUE(Exists("scan.ki")) << "other side files stay";
    EXPECT_TRUE(tree.Captions().isEmpty());
    // The folder is told of the change once for the whole deletion, not once for each file
    // removed.
    EXPECT_EQ(tree.m_Folder->m_ChangedRequests, 1);
}

// With Yes to the deletion and No to the pages, the document goes and its pages move up into the
// folder list. Placing P1, P2 and P3 one after another at index 1 would give the order expected
// here, P3, P2, P1.
TEST_F(DocumentRemovalTest, PagesKeptStandInReverseOrderAtThePlaceOfTheDeletedDocument)
{
    CDokumentendatei* document = DocumentWithPages();
    ScriptedMessageBoxes boxes{IDYES, IDNO};
    document->DeleteWithFile();
    ASSERT_EQ(boxes.Count(), 2);
    EXPECT_TRUE(boxes.Texts()[1].startsWith(kPages));
    EXPECT_EQ(tree.Captions(), QStringList({"Vorher", "P3", "P2", "P1", "Nachher"}));
    // A page that moves up needs both back links changed, the parent and the array it stands in.
    // If one still led to the deleted document, later operations on the entry would reach into it.
    for (CObject* object : tree.m_Folder->m_Dokumente) {
        auto* entry = dynamic_cast<CTreeEntry*>(object);
        EXPECT_EQ(entry->GetParent(), tree.m_Folder.get());
        EXPECT_EQ(entry->GetParentObArray(), &tree.m_Folder->m_Dokumente);
    }
    EXPECT_FALSE(Exists("akte.tif"));
    EXPECT_FALSE(Exists("akte.txt"));
    for (const char* name : {"p1.tif", "p2.tif", "p3.tif", "p1.txt"})
        EXPECT_TRUE(Exists(name)) << name;
    // The pages take their place ahead of Nachher, with P1 as the last of them. The entry before
    // the deleted document is therefore P1 and not Vorher.
    EXPECT_EQ(tree.m_View.Entries(HINT_MARK).value(0)->GetBezeichnung(), "P1")
        << "the entry before the deleted one is selected";
}

TEST_F(DocumentRemovalTest, PagesDeletedWithTheirFilesAndCancelChangesNothing)
{
    // The block ends the first script before the second one is set up, so that the two are not
    // active together.
    CDokumentendatei* document = DocumentWithPages();
    {
        // Yes to the first question must not delete anything yet. Cancel at the second question
        // can leave list and files untouched only if both answers are in before the first
        // deletion.
        ScriptedMessageBoxes boxes{IDYES, IDCANCEL};
        document->DeleteWithFile();
        EXPECT_EQ(tree.Captions(), QStringList({"Vorher", "Akte", "Nachher"}));
        EXPECT_TRUE(Exists("p1.tif"));
    }
    ScriptedMessageBoxes boxes{IDYES, IDYES};
    document->DeleteWithFile();
    EXPECT_EQ(tree.Captions(), QStringList({"Vorher", "Nachher"}));
    for (const char* name : {"akte", "p1", "p2", "p3"}) {
        EXPECT_FALSE(Exists(QString(name) + ".tif")) << name;
        EXPECT_FALSE(Exists(QString(name) + ".txt")) << name;
    }
}

// After a deletion the entry before the deleted one is selected. The third entry has the second
// before it; the entry at index 0 has none, so no mark hint is sent.
TEST_F(DocumentRemovalTest, DeletingTheFirstSelectsNothingAndTheThirdSelectsTheSecond)
{
    theOptions.Keine_Ruckfrage_beim__Loschen_mit_Bilddatei = 1;
    CDokumentendatei* first = tree.Add("Eins", "eins.tif");
    CDokumentendatei* second = tree.Add("Zwei", "zwei.tif");
    CDokumentendatei* third = tree.Add("Drei", "drei.tif");
    (void)first;
    third->DeleteWithFile();
    EXPECT_EQ(tree.m_View.Entries(HINT_MARK), QList<CTreeEntry*>({second}));
    // Drops the hint from the first deletion, so that the count below belongs to the second one
    // alone.
    tree.m_View.m_Hints.clear();
    dynamic_cast<CDokumentendatei*>(tree.m_Folder->m_Dokumente.GetAt(0))->DeleteWithFile();
    EXPECT_EQ(tree.m_View.Count(HINT_MARK), 0);
    EXPECT_EQ(tree.Captions(), QStringList({"Zwei"}));
}

// Both calls move the marked siblings under the entry they are called on, wherever they stand in
// relation to it. B stands before C and D after it, and grouping lists them as B, D.
TEST_F(DocumentRemovalTest, GroupingKeepsTheListOrderAndAttachingReversesIt)
{
    CDokumentendatei* a = tree.Add("A", "a.tif");
    CDokumentendatei* b = tree.Add("B", "b.tif");
    CDokumentendatei* c = tree.Add("C", "c.tif");
    CDokumentendatei* d = tree.Add("D", "d.tif");
    b->Setmarkiert(1);
    d->Setmarkiert(1);
    c->GroupMarkedAsFollowOnPages();
    EXPECT_EQ(tree.Captions(), QStringList({"A", "C"}));
    EXPECT_EQ(Captions(c->GetFollowOnPages()), QStringList({"B", "D"}));
    // The mark is cleared on the move. Otherwise the next grouping would find the entry marked
    // again.
    EXPECT_EQ(b->Getmarkiert(), 0);
    EXPECT_EQ(b->GetParent(), c);
    EXPECT_TRUE(tree.m_Document.IsModified());

    CDokumentendatei* e = tree.Add("E", "e.tif");
    a->Setmarkiert(1);
    e->Setmarkiert(1);
    CDokumentendatei* f = tree.Add("F", "f.tif");
    f->Setmarkiert(1);
    // The folder list is now A, C, E, F with A, E and F marked. They are added behind the existing
    // pages B and D from last to first, which gives B, D, F, E, A.
    c->AttachMarkedAsFollowOnPages();
    EXPECT_EQ(Captions(c->GetFollowOnPages()), QStringList({"B", "D", "F", "E", "A"}));
    EXPECT_EQ(tree.Captions(), QStringList({"C"}));
}

// The calling entry is the one that is marked, and it must not become a page of itself. The list
// stays as it was, yet the document counts as modified and one change request is sent.
TEST_F(DocumentRemovalTest, GroupingWithoutMarkedSiblingsStillAnnouncesTheChange)
{
    CDokumentendatei* a = tree.Add("A", "a.tif");
    tree.Add("B", "b.tif");
    a->Setmarkiert(1);
    a->AttachMarkedAsFollowOnPages();
    EXPECT_EQ(tree.Captions(), QStringList({"A", "B"}));
    EXPECT_TRUE(tree.m_Document.IsModified());
    EXPECT_EQ(tree.m_Folder->m_ChangedRequests, 1);
}

TEST_F(DocumentRemovalTest, DetachedPageGoesToItsPlaceInTheFolderList)
{
    CDokumentendatei* alpha = tree.Add("Alpha", "alpha.tif");
    tree.Add("Beta", "beta.tif");
    CDokumentendatei* zeta = tree.AddPage(alpha, "Zeta", "zeta.tif");
    CDokumentendatei* gamma = tree.AddPage(alpha, "Beth", "beth.tif");
    // From here on the folder sorts: a detached page goes to its place by title and not next to
    // the document it came from.
    tree.m_Folder->m_Alphabetisch = 1;
    zeta->DetachFollowOnPage();
    EXPECT_EQ(tree.Captions(), QStringList({"Alpha", "Beta", "Zeta"}));
    EXPECT_EQ(zeta->GetParent(), tree.m_Folder.get());
    // The variable is named gamma, but the title is Beth. It differs from Beta in the fourth
    // letter, where a comes before h, so it lands between Beta and Zeta.
    gamma->DetachFollowOnPage();
    EXPECT_EQ(tree.Captions(), QStringList({"Alpha", "Beta", "Beth", "Zeta"})) << "case-sensitive order";

    tree.m_Folder->m_Alphabetisch = 0;
    CDokumentendatei* page = tree.AddPage(alpha, "Anhang", "anhang.tif");
    // With sorting off the page is placed directly behind Alpha, the document it belonged to.
    page->DetachFollowOnPage();
    EXPECT_EQ(tree.Captions(), QStringList({"Alpha", "Anhang", "Beta", "Beth", "Zeta"}));
    EXPECT_FALSE(alpha->HasFollowOnPages());
}

TEST_F(DocumentRemovalTest, DeletingADocumentTakesOnlyItsOwnPendingCheck)
{
    CDokumentendatei* first = tree.Add("Eins", "eins.tif", false);
    CDokumentendatei* second = tree.Add("Zwei", "zwei.tif", false);
    // Called for its side effect: the file is missing, and the call leaves a check for this
    // document in the job list. The result is not needed.
    first->IsShownInTree();
    // Queued by hand and kept in a variable, so that the test can tell that this very job survives
    // and not merely one like it.
    auto* secondCheck = new CCheckToDelete(second);
    GetJobList().Append(secondCheck);
    ASSERT_NE(FindPendingCheck(first), nullptr);

    ScriptedMessageBoxes boxes{IDYES};
    first->RemoveEntry();
    EXPECT_EQ(FindPendingCheck(first), nullptr);
    EXPECT_EQ(FindPendingCheck(second), secondCheck);
    // Counts the checks whatever document they belong to. The lookups above would not notice one
    // left behind for neither of the two.
    int checks = 0;
    for (int index = 0; index < GetJobList().GetCount(); ++index)
        checks += dynamic_cast<CCheckToDelete*>(GetJobList().GetAt(index)) ? 1 : 0;
    EXPECT_EQ(checks, 1);
}
