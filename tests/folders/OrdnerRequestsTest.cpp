/*
 * Sends requests up the parent chain from a document or folder and checks which folder answers,
 * with what result, and whether the request still reaches the project root. Each test starts from
 * a fresh three-level tree over a temporary directory, so flags, names and caches set on one level
 * show whose data the answer used. Later tests check what folders do besides answering: creating a
 * numbered neighbour, dropping duplicate documents, and writing info files. The job list is shared
 * by the whole process, so it is emptied before and after each test.
 */
#include "documents/CDokumentendatei.h"
#include "documents/DocumentRequests.h"
#include "folders/COrdner.h"
#include "tests/folders/FolderTestTree.h"
#include "tests/support/TestFolderHost.h"
#include "tree/CJobList.h"
#include "tree/CjbSaveOrdner.h"
#include "tree/CspWriteInf.h"
#include "tree/FolderRequests.h"
#include "tree/TreeNotifications.h"
#include "tree/TreeRequests.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace {

// A document in folder C in folder B in the top-level folder A, each with its directory on disk.
class OrdnerRequestsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Jobs left by an earlier test would otherwise be counted among the save jobs expected
        // below.
        GetJobList().RemoveAll();
        // The temporary directory itself stands for A, so only B and C need creating. Only A gets
        // an absolute directory; the paths of the lower folders are derived from it.
        QDir(m_directory.path()).mkpath("B/C");
        a = m_document.m_Root->AddFolder(new COrdner);
        a->SetVerzeichnis(m_directory.path());
        a->SetPfad("A");
        a->SetBezeichner("Akten");
        b = AddSubfolder(a, "B");
        c = AddSubfolder(b, "C", "Post");
        document = new CDokumentendatei;
        document->SetDateiname("Brief.tif");
        c->AppendDocument(document);
        document->AttachDocument(&m_document);
    }

    // Runs before the members are destroyed, so queued jobs are dropped while the folders still
    // exist.
    void TearDown() override { GetJobList().RemoveAll(); }

public:
    // Public because ReachesRoot is a free function and cannot use the protected members.
    MockProjekt* Root() { return m_document.m_Root; }

protected:
    // No project tree: a move of the marked documents that reaches a folder moves nothing.
    TestFolderHost m_FolderHost;
    // Declared before the document, so it is destroyed after it: the directory is removed from
    // disk only once the tree is gone.
    QTemporaryDir m_directory;
    FolderTestDocument m_document;
    COrdner* a = nullptr;
    COrdner* b = nullptr;
    COrdner* c = nullptr;
    CDokumentendatei* document = nullptr;
};

TEST_F(OrdnerRequestsTest, TheNearestFolderAnswersAndStops)
{
    // A allows the move but C, the nearest folder, does not. The answer 0 shows that A's
    // permission is not consulted.
    a->SetAllowDocumentsMoveFromThisFolder_DragDrop(1);
    CttDragDropAllowed drag;
    EXPECT_EQ(document->AcceptToTop(&drag), 1);
    EXPECT_EQ(drag.GetAllowed(), 0);
    c->SetAllowDocumentsMoveFromThisFolder_DragDrop(1);
    CttDragDropAllowed allowed;
    document->AcceptToTop(&allowed);
    EXPECT_EQ(allowed.GetAllowed(), 1);

    CttIstInnerhalbOrdner inside;
    EXPECT_EQ(document->AcceptToTop(&inside), 1);
    EXPECT_EQ(inside.GetInside(), 1);

    CCanInsertNewFile canInsert;
    EXPECT_EQ(document->AcceptToTop(&canInsert), 1);
    EXPECT_EQ(canInsert.GetAnswer(), 1);

    // A change inside C marks C alone.
    CttOrdnerChanged changed;
    EXPECT_EQ(document->AcceptToTop(&changed), 1);
    EXPECT_EQ(c->GetModifiedFlag(), 1);
    EXPECT_EQ(b->GetModifiedFlag(), 0);
    EXPECT_EQ(a->GetModifiedFlag(), 0);

    CttUpdateMap update;
    EXPECT_EQ(document->AcceptToTop(&update), 1);
    // The cache key is the file name in capitals, so "Brief.tif" is found as "BRIEF.TIF".
    EXPECT_EQ(c->GetDocumentCache().value("BRIEF.TIF"), document);
}

// Each request the folder answers, and whether it still reaches the project root from the innermost
// folder of the chain.
template <class Request> bool ReachesRoot(OrdnerRequestsTest& test, COrdner* from, int& result)
{
    Request request;
    // The root gathers requests across calls, so an earlier one of the same class would count as
    // reached if the list were not cleared first.
    test.Root()->m_ReachedRequests.clear();
    result = from->AcceptToTop(&request);
    return test.Root()->m_ReachedRequests.contains(Request::StaticClassId());
}

TEST_F(OrdnerRequestsTest, EachAnsweredRequestStopsOrGoesOnAsItsRowSays)
{
    // All instantiations of ReachesRoot share one signature, so plain function pointers can hold
    // them. The rows run in order on the same tree, and changes made by one row remain for the
    // next.
    const struct
    {
        const char* name;
        bool (*send)(OrdnerRequestsTest&, COrdner*, int&);
        bool goesOn;
        int result;
    } rows[] = {
        {"CDecrementId", ReachesRoot<CDecrementId>, true, 1},
        {"CttDeleteDocumentReferences", ReachesRoot<CttDeleteDocumentReferences>, true, 1},
        {"CttDragDropAllowed", ReachesRoot<CttDragDropAllowed>, false, 1},
        {"CttIstInnerhalbOrdner", ReachesRoot<CttIstInnerhalbOrdner>, false, 1},
        {"CttMoveMarkedDocuments", ReachesRoot<CttMoveMarkedDocuments>, false, 1},
        {"CttNewDocumentRules", ReachesRoot<CttNewDocumentRules>, true, 1},
        {"CttOpenExplorer", ReachesRoot<CttOpenExplorer>, false, 1},
        {"CttOrdnerChanged", ReachesRoot<CttOrdnerChanged>, false, 1},
        {"CttOrdnerinfo", ReachesRoot<CttOrdnerinfo>, true, 1},
        {"CttOrdnername", ReachesRoot<CttOrdnername>, true, 1},
        {"CttUpdateMap", ReachesRoot<CttUpdateMap>, false, 1},
        {"CInsertNewFile", ReachesRoot<CInsertNewFile>, false, 1},
        {"CttCreateNewDocumentFromFilename", ReachesRoot<CttCreateNewDocumentFromFilename>, false, 1},
        {"CttNewOrdnerOnSameLevel", ReachesRoot<CttNewOrdnerOnSameLevel>, false, 1},
        {"CCanInsertNewFile", ReachesRoot<CCanInsertNewFile>, false, 1},
        {"CttWriteInf", ReachesRoot<CttWriteInf>, true, 1},
        {"CttPfadstring", ReachesRoot<CttPfadstring>, false, 1},
        {"CGetNextFilename", ReachesRoot<CGetNextFilename>, false, 1},
        {"CDok", ReachesRoot<CDok>, true, 1},
    };
    for (const auto& row : rows) {
        // Neither 0 nor 1, so a value that was never assigned fails the check.
        int result = -1;
        EXPECT_EQ(row.send(*this, c, result), row.goesOn) << row.name;
        EXPECT_EQ(result, row.result) << row.name;
    }
    // Beside a top-level folder nothing is made, and the request ends there.
    int result = -1;
    EXPECT_FALSE(ReachesRoot<CttNewOrdnerOnSameLevel>(*this, a, result));
    EXPECT_EQ(result, 0);
}

TEST_F(OrdnerRequestsTest, TheFirstFolderThatCapturesWithItsOwnRulesAnswersThem)
{
    // C does not capture with its own rules yet, so the request passes it and takes A's.
    a->SetErfassen_mit___(1);
    a->SetOben_einfugen(1);
    CttNewDocumentRules fromA;
    document->AcceptToTop(&fromA);
    EXPECT_EQ(fromA.GetAnswered(), 1);
    EXPECT_EQ(fromA.GetInsertAtTop(), 1);
    EXPECT_EQ(fromA.GetTakeScanDate(), 0);

    // C now answers although A's settings are unchanged. Insert at top is 0 because rules are not
    // mixed: C leaves it unset, and A's 1 is not added.
    c->SetErfassen_mit___(1);
    c->SetScan_Datum_ubernehmen(1);
    CttNewDocumentRules fromC;
    document->AcceptToTop(&fromC);
    EXPECT_EQ(fromC.GetInsertAtTop(), 0);
    EXPECT_EQ(fromC.GetTakeScanDate(), 1);

    a->SetErfassen_mit___(0);
    c->SetErfassen_mit___(0);
    CttNewDocumentRules none;
    // The return value is 1 even with no rules found, so a caller has to look at GetAnswered.
    EXPECT_EQ(document->AcceptToTop(&none), 1);
    EXPECT_EQ(none.GetAnswered(), 0);
}

TEST_F(OrdnerRequestsTest, RequestsThatGoOnReachEveryFolderAbove)
{
    a->SetNachste_ID(3);
    // Zero is the lower limit: 3 becomes 2 and 7 becomes 6, but 0 stays 0.
    b->SetNachste_ID(0);
    c->SetNachste_ID(7);
    CDecrementId decrement;
    EXPECT_EQ(document->AcceptToTop(&decrement), 1);
    EXPECT_EQ(a->GetNachste_ID(), 2);
    EXPECT_EQ(b->GetNachste_ID(), 0);
    EXPECT_EQ(c->GetNachste_ID(), 6);

    CttWriteInf write;
    document->AcceptToTop(&write);
    for (COrdner* folder : {a, b, c})
        EXPECT_EQ(folder->GetModifiedFlag(), 1);
    int saveJobs = 0;
    // Other kinds of job give a null cast and are not counted; one save job for each of the three
    // folders is expected.
    for (int index = 0; index < GetJobList().GetCount(); ++index)
        saveJobs += dynamic_cast<CjbSaveOrdner*>(GetJobList().GetAt(index)) != nullptr ? 1 : 0;
    EXPECT_EQ(saveJobs, 3);

    CttOrdnerinfo info;
    document->AcceptToTop(&info);
    // The request meets C first, yet the text runs from the outermost folder inwards. This one
    // uses display names, the next one the Pfad values.
    EXPECT_EQ(info.GetResult(), "Akten, B, Post");
    CttOrdnername names;
    document->AcceptToTop(&names);
    EXPECT_EQ(names.GetResult(), "A, B, C");

    c->RebuildDocumentCache();
    // Entered by hand, since the document is not in B. This shows that folders further up also
    // drop a cached reference.
    b->GetDocumentCache().insert("BRIEF.TIF", document);
    CttDeleteDocumentReferences forget;
    forget.SetDocument(document);
    document->AcceptToTop(&forget);
    EXPECT_FALSE(c->GetDocumentCache().contains("BRIEF.TIF"));
    EXPECT_FALSE(b->GetDocumentCache().contains("BRIEF.TIF"));

    // A request no folder knows passes all of them unchanged.
    CDok unknown;
    EXPECT_EQ(document->AcceptToTop(&unknown), 1);
}

TEST_F(OrdnerRequestsTest, ThePathIsCollectedUpToTheTopLevelFolder)
{
    CttPfadstring path;
    EXPECT_EQ(document->AcceptToTop(&path), 1);
    // A's own Pfad "A" is not part of the path, because its directory already is the starting
    // point.
    EXPECT_EQ(path.GetResult(), m_directory.path() + "/B/C/");
    EXPECT_EQ(c->GetDirectory(), m_directory.path() + "/B/C/");
    EXPECT_EQ(c->GetInfFileName(), m_directory.path() + "/B/C/Ordner.inf");
    EXPECT_EQ(a->GetDirectory(), m_directory.path());

    // A folder without Pfad takes the safe form of its display name.
    COrdner* unnamed = AddSubfolder(c, "", "Neue Briefe");
    EXPECT_EQ(unnamed->GetDirectory(), m_directory.path() + "/B/C/Neue_Briefe/");
    EXPECT_EQ(unnamed->GetPfad(), "Neue_Briefe");

    // A top-level directory in the Windows form keeps its separator throughout.
    a->SetVerzeichnis("D:\\Archiv");
    EXPECT_EQ(c->GetDirectory(), "D:\\Archiv\\B\\C\\");
}

TEST_F(OrdnerRequestsTest, AFolderBesideTheFolderTakesTheNextNumber)
{
    AddSubfolder(b, "Eingang", "01 Eingang");
    AddSubfolder(b, "Rechnungen", "02 Rechnungen");
    // Has no leading number, like "Post". Of the four folders in B only 01 and 02 count, so the
    // new one is 03, not 05.
    AddSubfolder(b, "Archiv");
    CttNewOrdnerOnSameLevel request;
    EXPECT_EQ(document->AcceptToTop(&request), 1);
    auto* created = static_cast<COrdner*>(request.m_Result);
    // Stops the test here, as the lines below dereference the pointer.
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->GetBezeichner(), "03");
    EXPECT_EQ(created->GetParent(), b);
    EXPECT_EQ(b->GetSubfolders()->GetAt(b->GetSubfolders()->GetSize() - 1), created);
    EXPECT_TRUE(QFile::exists(m_directory.path() + "/B/03/Ordner.inf"));
    EXPECT_EQ(created->GetIsNew(), 1);
    EXPECT_TRUE(m_document.IsModified());
    bool marked = false;
    for (const auto& hint : m_document.m_View.m_Hints)
        marked = marked || (hint.first == "Mark" && hint.second == created);
    EXPECT_TRUE(marked);

    // The only folder in C, so numbering starts at 01.
    COrdner* lone = AddSubfolder(c, "Einzeln");
    CttNewOrdnerOnSameLevel first;
    EXPECT_EQ(lone->AcceptToTop(&first), 1);
    EXPECT_EQ(static_cast<COrdner*>(first.m_Result)->GetBezeichner(), "01");

    CttNewOrdnerOnSameLevel named;
    // A given text replaces the number.
    named.m_Text1 = "Steuer";
    lone->AcceptToTop(&named);
    EXPECT_EQ(static_cast<COrdner*>(named.m_Result)->GetPfad(), "Steuer");
}

TEST_F(OrdnerRequestsTest, NoFolderIsMadeBesideATopLevelFolder)
{
    // Lies directly in A, so the nearest folder is the top-level one.
    auto* inTop = new CDokumentendatei;
    a->AppendDocument(inTop);
    const int before = m_document.m_Root->m_Ordner.GetSize();
    CttNewOrdnerOnSameLevel request;
    EXPECT_EQ(inTop->AcceptToTop(&request), 0);
    EXPECT_EQ(request.m_Result, nullptr);
    EXPECT_EQ(m_document.m_Root->m_Ordner.GetSize(), before);
}

TEST_F(OrdnerRequestsTest, DuplicateFileNamesLeaveTheFolderAndAreDeleted)
{
    auto* second = new CDokumentendatei;
    // Differs from the first document's name only in case, which is enough to make it a duplicate.
    second->SetDateiname("BRIEF.TIF");
    c->AppendDocument(second);
    second->AttachDocument(&m_document);
    // A follow-on page is cached by its name but is not in the folder's own document list.
    auto* page = new CDokumentendatei;
    page->SetDateiname("Seite2.tif");
    document->AppendFollowOnPage(page);
    // Two documents without a file name are not duplicates of each other; both stay, giving three
    // with the first document.
    auto* nameless = new CDokumentendatei;
    c->AppendDocument(nameless);
    auto* alsoNameless = new CDokumentendatei;
    c->AppendDocument(alsoNameless);

    bool deleted = false;
    // Kept for comparing addresses only, as the object is gone after the rebuild.
    CTreeEntry* watched = second;
    RegisterEntryDeletedNotify(
        [&](CObject* entry, void*) {
            if (entry == watched)
                deleted = true;
        },
        this);
    c->RebuildDocumentCache();
    // The callback refers to local variables, so it must be removed before they go out of scope.
    UnregisterEntryDeletedNotify(this);

    EXPECT_TRUE(deleted);
    EXPECT_EQ(c->GetDocuments()->GetSize(), 3);
    EXPECT_EQ(c->GetDocuments()->GetAt(0), document);
    EXPECT_EQ(c->GetDocumentCache().value("BRIEF.TIF"), document);
    EXPECT_EQ(c->GetDocumentCache().value("SEITE2.TIF"), page);
    bool hinted = false;
    for (const auto& hint : m_document.m_View.m_Hints)
        hinted = hinted || (hint.first == "Delete" && hint.second == watched);
    EXPECT_TRUE(hinted);
}

TEST_F(OrdnerRequestsTest, TheWriteVisitWritesTheChangedFoldersOnly)
{
    // Only B is marked. C's directory exists too, so its missing info file comes from the flag and
    // not from a failed write.
    b->SetModifiedFlag(1);
    CspWriteInf visit;
    m_document.Accept(&visit);
    EXPECT_EQ(b->GetModifiedFlag(), 0);
    EXPECT_TRUE(QFile::exists(m_directory.path() + "/B/Ordner.inf"));
    EXPECT_FALSE(QFile::exists(m_directory.path() + "/B/C/Ordner.inf"));
}

} // namespace
