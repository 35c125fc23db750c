// The document file's record: its child lists, the walk over a subtree's documents and the folder
// above a document.

#include "documents/CDokumentendatei.h"
#include "documents/CWiedervorlage.h"
#include "documents/DocumentFunctions.h"
#include "tests/documents/DocumentTestSupport.h"
#include "tests/support/TestEnvironment.h"
#include "tree/CDataNote.h"
#include "tree/CTreeDocument.h"
#include "tree/TreeHintNumbers.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A resubmission the tree does not show.
class HiddenWiedervorlage : public CWiedervorlage
{
public:
    // With 0 here, GetPreviousShownChild has to step over this entry while it still stands in the
    // list.
    int IsShownInTree() override { return 0; }
};

// Appends a resubmission behind those already in the list. Ownership passes to the document
// through the unique_ptr, so the returned pointer is only for looking at the entry and must not be
// deleted.
CWiedervorlage* AddResubmission(CDokumentendatei& document, const CString& title, int shown = 1)
{
    CWiedervorlage* resubmission = shown ? new CWiedervorlage : new HiddenWiedervorlage;
    resubmission->SetBezeichnungText(title);
    document.AdoptChild(std::unique_ptr<CTreeEntry>(resubmission), document.GetWiedervorlagen(),
                        {.link = ChildLink::Keep});
    return resubmission;
}

// The caller has to hand the result on to a folder or a page list, which then keeps it.
CDokumentendatei* NewDocument(const CString& title)
{
    auto* document = new CDokumentendatei;
    document->SetBezeichnungText(title);
    return document;
}

} // namespace

TEST(CDokumentendateiTest, OnlyResubmissionsAreChildClasses)
{
    CDokumentendatei document;
    CDokumentendatei other;
    CWiedervorlage resubmission;
    EXPECT_EQ(document.IsChildClass(&resubmission), 1);
    EXPECT_EQ(document.IsChildClass(&other), 0);
    EXPECT_EQ(document.IsChildClass(nullptr), 0);
    // Follow-on pages are documents too, but they come in through AppendFollowOnPage; AddChild
    // refuses a document and changes nothing.
    EXPECT_EQ(document.AddChild(&other), nullptr);
    EXPECT_FALSE(document.HasWiedervorlagen());
}

TEST(CDokumentendateiTest, AddChildTwicePutsTwoCopiesAtTheFrontAndAnnouncesThem)
{
    CTreeDocument treeDocument;
    HintRecorder view;
    treeDocument.AddView(&view);
    auto* document = new CDokumentendatei;
    MockOrdner folder("Ordner", "/tmp");
    AddTo(folder, document);
    // Links the folder and what hangs below it to the tree document, so that the later additions
    // reach the view as hints and mark the tree document as modified.
    folder.AttachDocument(&treeDocument);
    AddResubmission(*document, "alt");

    CWiedervorlage first;
    first.SetBezeichnungText("erste");
    CWiedervorlage second;
    second.SetBezeichnungText("zweite");
    // AddChild stores a copy, which is why originals on the stack are fine here. Each copy goes to
    // index 0, so the list ends as "zweite", "erste", "alt".
    auto* firstCopy = dynamic_cast<CWiedervorlage*>(document->AddChild(&first));
    auto* secondCopy = dynamic_cast<CWiedervorlage*>(document->AddChild(&second));

    ASSERT_NE(firstCopy, nullptr);
    ASSERT_NE(secondCopy, nullptr);
    EXPECT_NE(firstCopy, &first);
    ASSERT_EQ(document->GetWiedervorlagen()->GetSize(), 3);
    EXPECT_EQ(document->GetWiedervorlagen()->GetAt(0), secondCopy);
    EXPECT_EQ(document->GetWiedervorlagen()->GetAt(1), firstCopy);
    EXPECT_EQ(secondCopy->GetBezeichnungText(), "zweite");
    EXPECT_EQ(firstCopy->GetParent(), document);
    EXPECT_EQ(firstCopy->GetParentObArray(), document->GetWiedervorlagen());
    // At least one hint for each of the two additions; the test leaves room for more.
    EXPECT_GE(view.Count(HINT_MODIFY), 2);
    EXPECT_TRUE(treeDocument.IsModified());
    // The view is declared after the tree document and is destroyed before it, so it has to be
    // taken off the list while it still exists.
    treeDocument.RemoveView(&view);
}

TEST(CDokumentendateiTest, PreviousShownChildRunsOverResubmissionsThenPages)
{
    // The sequence searched is "sichtbar", "verborgen", "Seite 2", "Seite 3". For "Seite 2" the
    // search goes back across the border between the two lists, skips the hidden entry and ends at
    // "sichtbar".
    CDokumentendatei document;
    CWiedervorlage* shown = AddResubmission(document, "sichtbar");
    CWiedervorlage* hidden = AddResubmission(document, "verborgen", 0);
    auto* page = NewDocument("Seite 2");
    auto* lastPage = NewDocument("Seite 3");
    document.AppendFollowOnPage(page);
    document.AppendFollowOnPage(lastPage);
    CDokumentendatei stranger;

    EXPECT_EQ(document.GetPreviousShownChild(shown), nullptr);
    EXPECT_EQ(document.GetPreviousShownChild(hidden), shown);
    EXPECT_EQ(document.GetPreviousShownChild(page), shown);
    EXPECT_EQ(document.GetPreviousShownChild(lastPage), page);
    // A child that is in neither list: the last shown entry of the whole sequence.
    EXPECT_EQ(document.GetPreviousShownChild(&stranger), lastPage);
}

TEST(CDokumentendateiTest, ChildListsAreFoundByName)
{
    CDokumentendatei document;
    // Each list goes by the name of the class it holds, so the pages are found under
    // "Dokumentendatei". Names must match exactly; an unknown name gives null, and an unknown list
    // gives an empty name.
    EXPECT_EQ(document.GetChildList("Wiedervorlage"), document.GetWiedervorlagen());
    EXPECT_EQ(document.GetChildList("Dokumentendatei"), document.GetFollowOnPages());
    EXPECT_EQ(document.GetChildList("dokumentendatei"), nullptr);
    EXPECT_EQ(document.GetChildListName(document.GetFollowOnPages()), "Dokumentendatei");
    EXPECT_EQ(document.GetChildListName(document.GetWiedervorlagen()), "Wiedervorlage");
    CObArray other;
    EXPECT_EQ(document.GetChildListName(&other), "");
}

TEST(CDokumentendateiTest, ResetToDefaultsKeepsTheFieldsAndRemovesChildrenAndNote)
{
    CDokumentendatei document;
    document.SetBezeichnungText("Vertrag");
    document.SetDateiname("V1.pdf");
    document.SetDatum(COleDateTime(2024, 5, 2, 0, 0, 0));
    document.SetLoschen(1);
    document.SetDataNote(new CDataNote);
    AddResubmission(document, "Frist");
    document.AppendFollowOnPage(NewDocument("Seite 2"));

    // This does not blank a document for reuse, because its own fields survive. LoadFromXml, in
    // contrast, also sets fields back when their elements are missing.
    document.ResetToDefaults();

    EXPECT_EQ(document.GetBezeichnungText(), "Vertrag");
    EXPECT_EQ(document.GetDateiname(), "V1.pdf");
    EXPECT_EQ(document.GetDatum(), COleDateTime(2024, 5, 2, 0, 0, 0));
    EXPECT_EQ(document.GetLoschen(), 1);
    EXPECT_EQ(document.GetDataNote(), nullptr);
    EXPECT_FALSE(document.HasWiedervorlagen());
    EXPECT_FALSE(document.HasFollowOnPages());
}

TEST(CDokumentendateiTest, ForEachDokumentendateiReachesPagesUnlessTheDocumentSaysNo)
{
    MockOrdner folder("Ordner", "/tmp");
    auto* first = AddTo(folder, NewDocument("eins"));
    first->AppendFollowOnPage(NewDocument("eins, Seite 2"));
    AddResubmission(*first, "Frist");
    auto* second = AddTo(folder, NewDocument("zwei"));
    second->AppendFollowOnPage(NewDocument("zwei, Seite 2"));

    QStringList seen;
    // The answer given for a document decides whether its pages follow. "eins" returns true, so
    // its page comes directly after it; "zwei" returns false, so its page is left out. The
    // resubmission "Frist" is not passed to the callback at all.
    ForEachDokumentendatei(&folder, [&](CDokumentendatei* document) {
        seen << document->GetBezeichnungText().q();
        return document->GetBezeichnungText() != "zwei";
    });
    EXPECT_EQ(seen, QStringList({"eins", "eins, Seite 2", "zwei"}));

    // A null start entry is allowed and means an empty walk.
    ForEachDokumentendatei(nullptr, [&](CDokumentendatei*) {
        ADD_FAILURE() << "called for a null entry";
        return true;
    });
}

TEST(CDokumentendateiTest, FolderFunctionsReachTheNearestFolder)
{
    QTemporaryDir directory(TestEnvironment::TemporaryRoot() + "/folders-XXXXXX");
    ASSERT_TRUE(directory.isValid());
    MockOrdner outer("aussen", CString(directory.path()));
    auto* inner = AddTo(outer, new MockOrdner("innen", CString(directory.path() + "/innen")));
    auto* document = AddTo(*inner, NewDocument("Brief"));
    auto* page = NewDocument("Brief, Seite 2");
    document->AppendFollowOnPage(page);

    ASSERT_NE(FindParentOrdner(page), nullptr);
    // The way up leads from the page over its document to the inner folder and stops there,
    // without going on to the outer one.
    EXPECT_EQ(FindParentOrdner(page)->GetEntry(), inner);
    // A folder counts as its own nearest folder.
    EXPECT_EQ(FindParentOrdner(inner)->GetEntry(), inner);
    EXPECT_TRUE(HasDokumentendateiParent(page));
    EXPECT_FALSE(HasDokumentendateiParent(document));
    EXPECT_FALSE(HasDokumentendateiParent(nullptr));
    EXPECT_EQ(FindParentOrdner(nullptr), nullptr);
    CDokumentendatei loose;
    // A document that hangs nowhere has no folder, and callers have to expect null.
    EXPECT_EQ(FindParentOrdner(&loose), nullptr);

    // Starting from a page still rebuilds the cache of the folder above its document, and only
    // that one.
    RebuildFolderDocumentCache(page);
    EXPECT_EQ(inner->m_DocumentCache.size(), 1);
    EXPECT_TRUE(outer.m_DocumentCache.isEmpty());
    // Both folders are marked as modified, so the missing write in the outer one shows that only
    // the nearest folder is saved, not that there was nothing to save there.
    inner->m_Modified = 1;
    outer.m_Modified = 1;
    SaveFolderInfFile(document);
    // Without a folder above it the call has nothing to write; the count below stays at the one
    // write caused by the document.
    SaveFolderInfFile(&loose);
    EXPECT_EQ(inner->m_InfWrites, 1);
    EXPECT_TRUE(QFile::exists(inner->InfFilePath().q()));
    EXPECT_EQ(outer.m_InfWrites, 0);
}
