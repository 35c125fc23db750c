/*
 * Runs the binder commands on a small project tree: deleting with a question, taking over marked
 * documents, finding the text file beside a document, and copy and paste through the context menu
 * commands. Each test builds its folders under the root of its own project and puts files into a
 * temporary folder. Message boxes are answered by a script, so no test waits for a user. The entry
 * factory and the job list are shared by the whole program, so the fixture puts the factory back
 * and empties the list after each test.
 */
#include "folders/BinderCommands.h"
#include "documents/CDokumentendatei.h"
#include "folders/CMappe.h"
#include "folders/CMappeneintrag.h"
#include "folders/COrdner.h"
#include "folders/FolderEntryTypes.h"
#include "tests/folders/FolderTestTree.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tree/CJobList.h"
#include "tree/EntryCommands.h"
#include "tree/TreeEntryHooks.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class BinderCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterFolderEntryTypes();
        // Pasting has to create entries from their type names, which needs this factory. The
        // previous one is kept so that TearDown can restore it.
        m_previousFactory = SetTreeEntryFactory(CreateFolderEntryByTypeName);
        ASSERT_TRUE(m_dir.isValid());
    }
    void TearDown() override
    {
        // This runs before the fixture's members are destroyed, so no job is left in the list when
        // the project goes.
        GetJobList().RemoveAll();
        SetTreeEntryFactory(m_previousFactory);
    }

    // Gives the folder the temporary directory as its Verzeichnis, from which the full paths of
    // its documents are later formed.
    COrdner* AddFolder(const CString& pfad)
    {
        auto* folder = new COrdner;
        folder->SetPfad(pfad);
        folder->SetVerzeichnis(CDirectory(CString(m_dir.path())));
        return m_project.m_Root->AddFolder(folder);
    }
    // Uses one name as both file name and label, so a test can recognise the document by either.
    // The project is taken from the folder, which must therefore be in the tree already.
    static CDokumentendatei* AddDocument(COrdner* folder, const CString& name, int marked)
    {
        auto* document = new CDokumentendatei;
        document->SetDateiname(name);
        document->SetBezeichnungText(name);
        document->Setmarkiert(marked);
        folder->AppendDocument(document);
        document->AttachDocument(folder->GetDocument());
        return document;
    }

    TreeEntryFactory m_previousFactory;
    QTemporaryDir m_dir;
    FolderTestDocument m_project;
};

TEST_F(BinderCommandsTest, DeletingAsksAndTheCurrentBinderGoesWithTheBinder)
{
    COrdner* folder = AddFolder("A");
    auto* binder = new CMappe;
    folder->AppendBinder(binder);
    binder->AttachDocument(&m_project);
    binder->OnSelect();
    EXPECT_EQ(GetCurrentBinder(), binder);
    {
        // The inner block ends the first script before the second begins, so the count of 1 below
        // covers the second question alone.
        ScriptedMessageBoxes boxes{IDNO};
        DeleteBinderEntryWithQuestion(binder);
        EXPECT_EQ(boxes.Texts(), QStringList{"Eintrag wirklich löschen?"});
        EXPECT_EQ(folder->GetBinders()->GetSize(), 1);
    }
    ScriptedMessageBoxes boxes{IDYES};
    DeleteBinderEntryWithQuestion(binder);
    EXPECT_EQ(boxes.Count(), 1);
    EXPECT_EQ(folder->GetBinders()->GetSize(), 0);
    // The pointer to the current binder must be cleared with the deletion, or it would refer to a
    // deleted binder.
    EXPECT_EQ(GetCurrentBinder(), nullptr);
}

TEST_F(BinderCommandsTest, MarkedDocumentsOfTwoFoldersAreTakenOverInVisitingOrderAndUnmarked)
{
    COrdner* first = AddFolder("Eins");
    COrdner* second = AddFolder("Zwei");
    auto* binder = new CMappe;
    first->AppendBinder(binder);
    binder->AttachDocument(&m_project);
    // Neither folder has a document yet, so taking over must leave the binder empty.
    TakeOverMarkedDocuments(binder);
    EXPECT_EQ(binder->GetItems()->GetSize(), 0);

    CDokumentendatei* a = AddDocument(first, "a.tif", 1);
    AddDocument(first, "b.tif", 0);
    CDokumentendatei* c = AddDocument(second, "c.pdf", 1);
    TakeOverMarkedDocuments(binder);
    // Of the three documents b.tif is unmarked, so c.pdf from the second folder follows a.tif
    // directly at index 1.
    ASSERT_EQ(binder->GetItems()->GetSize(), 2);
    auto* itemA = static_cast<CMappeneintrag*>(binder->GetItems()->GetAt(0));
    auto* itemC = static_cast<CMappeneintrag*>(binder->GetItems()->GetAt(1));
    EXPECT_EQ(itemA->GetBezeichnung(), CString("a.tif"));
    // The document was given a bare file name, but the item must hold it with its folder, since a
    // binder can mix documents of several folders.
    EXPECT_TRUE(itemA->GetDateiname().q().endsWith("/a.tif")) << itemA->GetDateiname().q().toStdString();
    EXPECT_TRUE(itemC->GetDateiname().q().endsWith("/c.pdf"));
    EXPECT_EQ(itemA->GetParent(), binder);
    EXPECT_EQ(a->Getmarkiert(), 0);
    EXPECT_EQ(c->Getmarkiert(), 0);
}

TEST_F(BinderCommandsTest, TheRecognisedTextIsTheTxtBesideTheDocument)
{
    QDir dir(m_dir.path());
    // One text file has an upper case extension, to show that the search ignores the case of the
    // extension but returns the name as it is on disk.
    for (const char* name : {"scan.TXT", "foto.txt", "brief.txt"}) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    struct Case
    {
        QString document;
        QString expected;
    };
    // The document's extension is replaced whatever its case: foto.JPG leads to foto.txt. A
    // document without a text file gives an empty result, and a text file finds itself.
    const Case cases[] = {
        {"scan.tif", "scan.TXT"}, {"foto.JPG", "foto.txt"}, {"brief.pdf", "brief.txt"},
        {"fehlt.tif", ""},        {"foto.txt", "foto.txt"},
    };
    for (const Case& c : cases) {
        const CString found = FindRecognisedTextFile(CString(dir.filePath(c.document)));
        EXPECT_EQ(found.q(), c.expected.isEmpty() ? QString() : dir.filePath(c.expected))
            << c.document.toStdString();
    }
    EXPECT_TRUE(FindRecognisedTextFile("").IsEmpty());
    // An item without a file queues nothing.
    CMappeneintrag item;
    const int queued = GetJobList().GetCount();
    ShowSelectedBinderItem(&item);
    EXPECT_EQ(GetJobList().GetCount(), queued);
}

TEST_F(BinderCommandsTest, TheMenusOfferTheirCommandsAndCopyAndPasteRunThroughThem)
{
    COrdner* folder = AddFolder("A");
    auto* binder = new CMappe;
    binder->SetBezeichnungText("Mappe 1");
    folder->AppendBinder(binder);
    binder->AttachDocument(&m_project);
    QStringList texts;
    for (QAction* action : binder->GetContextMenu()->actions()) {
        EXPECT_TRUE(action->isEnabled());
        texts << action->text();
    }
    EXPECT_EQ(texts, (QStringList{"Kopieren", "Löschen", "Einfügen", "Markierte Dokumente übernehmen",
                                  "Als E-Mail versenden"}));
    auto* item = new CMappeneintrag;
    binder->AppendItem(item);
    EXPECT_EQ(item->GetContextMenu()->actions().size(), 3);

    // Both commands report 1 for handled, and together they leave a second binder of the same name
    // behind the first. A number the binder doesn't know gives 0.
    EXPECT_EQ(binder->OnTreeCommand(12571), 1);
    EXPECT_EQ(binder->OnTreeCommand(12573), 1);
    ASSERT_EQ(folder->GetBinders()->GetSize(), 2);
    EXPECT_EQ(static_cast<CMappe*>(folder->GetBinders()->GetAt(1))->GetBezeichnung(), CString("Mappe 1"));
    EXPECT_EQ(binder->OnTreeCommand(4711), 0);
}

} // namespace
