// Visitors reaching document files: counting, collecting, searching, the folder cache, the review
// state, binder items and marking.

#include "folders/CMappeneintrag.h"
#include "options/COptions.h"
#include "tests/documents/DocumentTreeFixture.h"
#include "tree/TreeHintNumbers.h"
#include "tree/TreeVisitors.h"

#include <QMap>

#include <gtest/gtest.h>

namespace {

// Counts how often the walk offers it to an entry.
class CountingSearch : public CspSearchDocument
{
public:
    void OnVisit() override { ++m_Visits; }
    int m_Visits = 0;
};

// One document with two follow-on pages and one document without pages, all in the folder of the
// tree. The counts and orders expected below rest on these four entries.
class DocumentDispatchTest : public testing::Test
{
protected:
    // The order of these calls is the visiting order: m_Akte, its pages, then m_Brief.
    void SetUp() override
    {
        m_Akte = tree.Add("Akte", "akte.tif");
        m_Seite2 = tree.AddPage(m_Akte, "Seite 2", "akte_2.tif");
        m_Seite3 = tree.AddPage(m_Akte, "Seite 3", "akte_3.tif");
        m_Brief = tree.Add("Brief", "brief.pdf");
    }
    // The options are global, so the name set by the review test is taken back before the next
    // test runs.
    void TearDown() override { theOptions.Bearbeiter = ""; }

    DocumentTree tree;
    CDokumentendatei* m_Akte = nullptr;
    CDokumentendatei* m_Seite2 = nullptr;
    CDokumentendatei* m_Seite3 = nullptr;
    CDokumentendatei* m_Brief = nullptr;
};

} // namespace

TEST_F(DocumentDispatchTest, CountingReachesTheFollowOnPages)
{
    CspCountDocuments counter;
    m_Akte->Accept(&counter);
    EXPECT_EQ(counter.GetCount(), 3);
    tree.m_Folder->Accept(&counter);
    // The counter keeps its total from one walk to the next: 3 from m_Akte with its pages, then 4
    // from the whole folder, makes 7.
    EXPECT_EQ(counter.GetCount(), 7);
}

TEST_F(DocumentDispatchTest, MarkedAndDeletionMarkedDocumentsAreListedInVisitingOrder)
{
    m_Seite3->Setmarkiert(1);
    m_Brief->Setmarkiert(1);
    // The deletion mark is separate from the ordinary mark: m_Seite2 appears in the second list
    // and not in the first.
    m_Seite2->SetLoschen(1);
    CspFindMarked marked;
    CspDeleteDocumentensMarkedToDelete toDelete;
    tree.m_Folder->Accept(&marked);
    tree.m_Folder->Accept(&toDelete);
    ASSERT_EQ(marked.m_Found.GetSize(), 2);
    EXPECT_EQ(marked.m_Found.GetAt(0), m_Seite3) << "a marked page of an unmarked document";
    EXPECT_EQ(marked.m_Found.GetAt(1), m_Brief);
    ASSERT_EQ(toDelete.m_Entries.GetSize(), 1);
    EXPECT_EQ(toDelete.m_Entries.GetAt(0), m_Seite2);
}

TEST_F(DocumentDispatchTest, NameSearchIgnoresCaseAndDoesNotGoIntoThePagesOfAHit)
{
    m_Akte->SetDateiname("SCAN.TIF");
    CountingSearch hit;
    hit.SetText("scan.tif");
    // Accept itself returns 1 on a hit, in agreement with GetResult.
    EXPECT_EQ(m_Akte->Accept(&hit), 1);
    EXPECT_EQ(hit.GetResult(), 1);

    CountingSearch miss;
    miss.SetText("anderes.tif");
    m_Akte->Accept(&miss);
    EXPECT_EQ(miss.GetResult(), 0);
    // The miss has to be offered to both pages as well, while the hit ends at the document, so the
    // hit must count fewer visits.
    EXPECT_LT(hit.m_Visits, miss.m_Visits) << "the walk went on into the pages of the hit";
}

TEST_F(DocumentDispatchTest, FolderCacheKeepsTheFirstOfTwoEqualNames)
{
    // Both names become the key A.PDF. The entry added first is visited first and keeps the place
    // in the map.
    CDokumentendatei* lower = tree.Add("klein", "a.pdf");
    CDokumentendatei* upper = tree.Add("gross", "A.PDF", false);
    QMap<CString, CTreeEntry*> cache;
    CspSetupDokumentendateiCache visitor;
    visitor.m_TargetMap = &cache;
    tree.m_Folder->Accept(&visitor);
    EXPECT_EQ(cache.value("A.PDF"), lower);
    // Keys are upper-case forms of the file names, so a lookup has to use upper case too;
    // follow-on pages are cached like top documents.
    EXPECT_EQ(cache.value("AKTE_2.TIF"), m_Seite2);
    // The visitor is itself a list of the entries whose key was already taken; the later one lands
    // there instead of replacing the first.
    ASSERT_EQ(visitor.GetCount(), 1);
    EXPECT_EQ(visitor.GetAt(0), upper);
}

TEST_F(DocumentDispatchTest, ReviewStateReachesThePagesAndAnUnchangedStateAnnouncesNothing)
{
    theOptions.Bearbeiter = "Meier";
    CspDocumentOk ok;
    m_Akte->Accept(&ok);
    for (CDokumentendatei* document : {m_Akte, m_Seite2, m_Seite3}) {
        EXPECT_EQ(document->Getuberpruft(), 1);
        EXPECT_EQ(document->GetUberpruft_von(), "Meier");
        EXPECT_EQ(document->Getnoch_mal_uberprufen(), 0);
    }
    EXPECT_TRUE(tree.m_Document.IsModified());

    // The first walk left hints and the modified flag behind. Both are cleared so that whatever is
    // found afterwards can come from the second walk alone.
    tree.m_Document.SetModifiedFlag(FALSE);
    tree.m_View.m_Hints.clear();
    // The same visitor with the same reviewer meets documents already in the state it would set,
    // so neither a hint nor a modification may follow.
    m_Akte->Accept(&ok);
    EXPECT_EQ(tree.m_View.Count(HINT_MODIFY), 0);
    EXPECT_FALSE(tree.m_Document.IsModified());

    // m_Brief lies outside the walks above, which start at m_Akte. The error visitor leaves it
    // unreviewed, without a reviewer name and flagged for another review.
    CspDocumentWithErrors errors;
    m_Brief->Accept(&errors);
    EXPECT_EQ(m_Brief->Getuberpruft(), 0);
    EXPECT_EQ(m_Brief->GetUberpruft_von(), "");
    EXPECT_EQ(m_Brief->Getnoch_mal_uberprufen(), 1);
    EXPECT_GE(tree.m_View.Count(HINT_MODIFY), 1);
}

TEST_F(DocumentDispatchTest, BinderItemsFollowTheMarkedDocumentsInVisitingOrder)
{
    m_Akte->Setmarkiert(1);
    m_Brief->Setmarkiert(1);
    MockOrdner binder("Mappe");
    binder.AttachDocument(&tree.m_Document);
    CspCreateMappeItemFromMarkedDocument visitor;
    // The binder becomes the parent of the new items, and the target list receives them; the
    // checks below read both.
    visitor.SetBinder(&binder);
    visitor.SetTargetList(&binder.m_Dokumente);
    tree.m_Folder->Accept(&visitor);

    ASSERT_EQ(binder.m_Dokumente.GetSize(), 2);
    const struct
    {
        CDokumentendatei* document;
        const char* fileName;
    } expected[] = {{m_Akte, "akte.tif"}, {m_Brief, "brief.pdf"}};
    for (int index = 0; index < 2; ++index) {
        auto* item = dynamic_cast<CMappeneintrag*>(binder.m_Dokumente.GetAt(index));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetBezeichnungText(), expected[index].document->GetBezeichnungText());
        // The document was added under a bare file name, but the item holds the full path in the
        // directory of the tree.
        EXPECT_EQ(item->GetDateiname(), CString(tree.Path(expected[index].fileName)));
        EXPECT_EQ(item->GetParent(), &binder);
        EXPECT_EQ(item->GetIsNew(), 1);
        // Making an item clears the mark of its source document. The repeated walk at the end
        // relies on this to find nothing.
        EXPECT_EQ(expected[index].document->Getmarkiert(), 0);
    }
    EXPECT_TRUE(tree.m_Document.IsModified());

    tree.m_Folder->Accept(&visitor);
    EXPECT_EQ(binder.m_Dokumente.GetSize(), 2) << "cleared marks make no second items";
}

TEST_F(DocumentDispatchTest, ToggleMarkedTwiceRestoresTheMarkWithoutModifyingTheProject)
{
    tree.m_View.m_Hints.clear();
    m_Brief->ToggleMarked();
    EXPECT_EQ(m_Brief->Getmarkiert(), 1);
    m_Brief->ToggleMarked();
    EXPECT_EQ(m_Brief->Getmarkiert(), 0);
    // Each of the two toggles sends its own hint to the view, yet the project stays unmodified: a
    // mark is not a change to be saved.
    EXPECT_EQ(tree.m_View.Count(HINT_MODIFY), 2);
    EXPECT_FALSE(tree.m_Document.IsModified());

    CspUnselectAll unselect;
    m_Brief->Setmarkiert(1);
    tree.m_Folder->Accept(&unselect);
    EXPECT_EQ(m_Brief->Getmarkiert(), 0);
}
