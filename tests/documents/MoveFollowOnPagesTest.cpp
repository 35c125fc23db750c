// Follow-on pages moving their files and side files into another folder under its next numbers.

#include "folders/COrdner.h"
#include "projects/CProjekt.h"
#include "tests/documents/DocumentTreeFixture.h"
#include "tests/support/ParentOnlyLink.h"
#include "tests/support/TestEnvironment.h"
#include "tree/IOrdner.h"
#include "tree/TreeRequests.h"
#include "tree/TreeVisitors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each test starts with a document in a source tree and a target folder that is named but not yet
// created on disk. Move runs the copying visitor on a single page, and the tests then look at the
// page's name, the files on both sides and the target's counter.
class MoveFollowOnPagesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_TargetDir.isValid());
        m_Target.m_Dateibezeichnung = "Rg";
        m_Target.m_AnzahlStellen = 4;
        // The counter holds the last number given out, not the next one: with the prefix "Rg" and
        // four digits, 41 makes the first moved file Rg0042.
        m_Target.m_NachsteId = 41;
        m_Document = tree.Add("Akte", "B000122.tif");
    }
    // The target path of a file; the folder itself is made by the move.
    QString InTarget(const QString& name) const { return m_TargetDir.path() + "/neu/" + name; }
    // Visits the page alone, not its document, and returns the visitor by value so that a test can
    // read the failed files after the visit.
    CspCopyFiles Move(CDokumentendatei* page, IOrdner* target)
    {
        CspCopyFiles visitor;
        visitor.m_TargetFolder = target;
        page->Accept(&visitor);
        return visitor;
    }

    DocumentTree tree;
    QTemporaryDir m_TargetDir{TestEnvironment::TemporaryRoot() + "/target-XXXXXX"};
    // Has to stay below m_TargetDir, whose path its initialiser uses; members are initialised in
    // the order they are declared.
    MockOrdner m_Target{"Ziel", CString(m_TargetDir.path() + "/neu")};
    CDokumentendatei* m_Document = nullptr;
};

} // namespace

TEST_F(MoveFollowOnPagesTest, PageAndSideFilesTakeTheNextFreeNumber)
{
    CDokumentendatei* page = tree.AddPage(m_Document, "Seite", "B000123.tif");
    WriteText(tree.Path("B000123.txt"), "text");
    WriteText(tree.Path("B000123.ki"), "ki");
    Move(page, GetOrdnerInterface(&m_Target));
    EXPECT_EQ(page->GetDateiname().q(), "Rg0042.tif");
    for (const char* name : {"Rg0042.tif", "Rg0042.txt", "Rg0042.ki"})
        EXPECT_TRUE(QFile::exists(InTarget(name))) << name;
    for (const char* name : {"B000123.tif", "B000123.txt", "B000123.ki"})
        EXPECT_FALSE(QFile::exists(tree.Path(name))) << name;
    // A side file that the page did not have at the source must not turn up at the target.
    EXPECT_FALSE(QFile::exists(InTarget("Rg0042.doc")));
    EXPECT_EQ(m_Target.m_NachsteId, 42);
}

TEST_F(MoveFollowOnPagesTest, TakenNamesAndTheirAVariantArePassedOver)
{
    ASSERT_TRUE(QDir().mkpath(InTarget("")));
    WriteText(InTarget("Rg0042a.tif"), "taken");
    WriteText(InTarget("Rg0043.tif"), "taken");
    CDokumentendatei* first = tree.AddPage(m_Document, "Seite 2", "B000123.tif");
    CDokumentendatei* second = tree.AddPage(m_Document, "Seite 3", "B000124.tif");
    // As the folder list sends it: to each follow-on page, in list order.
    for (CDokumentendatei* page : {first, second})
        EXPECT_EQ(Move(page, GetOrdnerInterface(&m_Target)).m_FailedFiles.GetSize(), 0);
    // The document that owns the pages was not visited and keeps its own name.
    EXPECT_EQ(m_Document->GetDateiname().q(), "B000122.tif");
    EXPECT_EQ(first->GetDateiname().q(), "Rg0044.tif");
    EXPECT_EQ(second->GetDateiname().q(), "Rg0045.tif");
    EXPECT_EQ(m_Target.m_NachsteId, 45);
    // Still the five bytes of "taken": the file that was there has not been overwritten.
    EXPECT_EQ(QFile(InTarget("Rg0043.tif")).size(), 5);
}

TEST_F(MoveFollowOnPagesTest, APageWhoseFileDidNotMoveKeepsItsNameAndIsReported)
{
    CDokumentendatei* page = tree.AddPage(m_Document, "Seite", "fehlt.tif", false);
    WriteText(tree.Path("fehlt.txt"), "text");
    // The page's own file decides: when it fails to move, the page keeps its old name and the side
    // file is not moved either.
    CspCopyFiles visitor = Move(page, GetOrdnerInterface(&m_Target));
    EXPECT_EQ(page->GetDateiname().q(), "fehlt.tif");
    ASSERT_EQ(visitor.m_FailedFiles.GetSize(), 1);
    EXPECT_EQ(visitor.m_FailedFiles[0].q(), tree.Path("fehlt.tif"));
    // Its side file stays with it.
    EXPECT_TRUE(QFile::exists(tree.Path("fehlt.txt")));
}

// The same numbering with a COrdner in place of the mock: prefix "Br", three digits and counter 7
// give Br008.jpg and leave the counter at 8.
TEST_F(MoveFollowOnPagesTest, IntoARealFolder)
{
    CProjekt project;
    COrdner folder;
    folder.SetVerzeichnis(CDirectory(m_TargetDir.path()));
    folder.SetPfad("Akten");
    LinkParentOnly(folder, &project);
    folder.SetDateibezeichnung("Br");
    folder.SetAnzahl_Stellen(3);
    folder.SetNachste_ID(7);
    CttPfadstring request;
    // Asked for after the folder is linked to the project, because the request travels upwards
    // from the folder to build the path.
    folder.AcceptToTop(&request);
    const QString targetFolder = request.GetResult().q();
    ASSERT_FALSE(targetFolder.isEmpty());

    CDokumentendatei* page = tree.AddPage(m_Document, "Seite", "B000123.jpg");
    Move(page, GetOrdnerInterface(&folder));
    EXPECT_EQ(page->GetDateiname().q(), "Br008.jpg");
    EXPECT_TRUE(QFile::exists(targetFolder + "/Br008.jpg"));
    EXPECT_EQ(folder.GetNachste_ID(), 8);
}
