/*
 * Runs visitors over folder trees that lie in a temporary directory and checks what reaches the
 * host callbacks, the document's hints and the disk. The fixture builds one top folder and
 * collects search hits and list entries as strings; each test adds subfolders and sends a visitor
 * down with Accept or up with AcceptToTop. Options, job list and host hooks are reset around each
 * test, because they are reached from outside the fixture. The last test follows a page from its
 * file name through the queued jobs to a second tree read back from disk.
 */
#include "documents/CDokumentendatei.h"
#include "folders/COrdner.h"
#include "options/COptions.h"
#include "platform/TickCount.h"
#include "tests/folders/FolderTestTree.h"
#include "tests/support/TestFolderHost.h"
#include "tree/CJobList.h"
#include "tree/CspWriteInf.h"
#include "tree/CvgJob.h"
#include "tree/TreeRequests.h"
#include "tree/TreeVisitors.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

namespace {

// Makes every queued job due now and gives each a turn.
int RunDueJobs()
{
    int ran = 0;
    // The number of rounds is fixed before the first step, at twice the queue length: three jobs
    // give six rounds, an empty queue none. A job that puts itself back in the queue therefore
    // cannot keep the loop going.
    for (int round = GetJobList().GetCount() * 2; round > 0; --round) {
        // Repeated in every round, since a step can change the queue and its due times.
        for (int index = 0; index < GetJobList().GetCount(); ++index)
            GetJobList().GetAt(index)->SetDueTime(GetTickCount64());
        // Counts the steps that did something, not the different jobs.
        ran += GetJobList().RunStep() ? 1 : 0;
    }
    return ran;
}

class FolderVisits : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failure here ends SetUp before m_Top is set and the test body is skipped. TearDown
        // still runs, so it must not rely on m_Top.
        ASSERT_TRUE(m_Dir.isValid());
        theOptions.ResetToDefaults();
        GetJobList().RemoveAll();
        m_FolderHost.addSearchHit = [this](const CString&, const CString& text2, const CString& text3,
                                           const CString&, CTreeEntry* entry) {
            m_Hits << text2.q() + "|" + text3.q();
            Q_UNUSED(entry);
        };
        m_FolderHost.addFolderListEntry = [this](const CString&, const CString& item, CTreeEntry*) {
            m_Items << item.q();
        };
        m_Top = new COrdner;
        m_Top->SetVerzeichnis(CDirectory(m_Dir.path()));
        m_Top->SetPfad("top");
        m_Top->SetBezeichner("Top");
        m_Document.m_Root->AddFolder(m_Top);
    }
    void TearDown() override
    {
        // The first two callbacks hold a pointer to this fixture and must be gone before it is
        // destroyed. The third is set by a single test and cleared here so that it is removed even
        // if that test stops early.
        m_FolderHost.addSearchHit = nullptr;
        m_FolderHost.addFolderListEntry = nullptr;
        m_FolderHost.showMainFrameCaptionText = nullptr;
        theOptions.ResetToDefaults();
    }

    TestFolderHost m_FolderHost;
    // Declared before the document, so the tree is destroyed before its directory is removed.
    QTemporaryDir m_Dir;
    FolderTestDocument m_Document;
    COrdner* m_Top = nullptr;
    QStringList m_Hits;
    QStringList m_Items;
};

TEST_F(FolderVisits, ExcludedFolderCutsBothSearchWalks)
{
    COrdner* off = AddSubfolder(m_Top, "Bücher", "Bücher");
    COrdner* below = AddSubfolder(off, "Über", "Rechnungen");
    // Current itself, but below a folder that is not. Both walks must skip it, which shows that an
    // excluded folder takes its whole subtree with it.
    below->SetAktuell(1);
    AddSubfolder(m_Top, "Buecher", "Rechnung %1 %2");
    theOptions.nur_aktuelle_Ordner_anzeigen = 1;
    off->SetAktuell(0);

    CspUpdateSearchInfo search;
    search.SetMode(2);
    m_Top->Accept(&search);
    EXPECT_TRUE(m_Hits.isEmpty());
    CspUpdateSearchInfoFolder list;
    // The match ignores case. "Rechnungen" would match as well but lies below the excluded folder.
    // The %1 and %2 in the other name must come through literally and not be filled in as format
    // arguments.
    list.SetText("rech");
    m_Top->Accept(&list);
    EXPECT_EQ(m_Items, QStringList{"Rechnung %1 %2 (top, Buecher)"});

    theOptions.nur_aktuelle_Ordner_anzeigen = 0;
    m_Top->Accept(&search);
    EXPECT_EQ(m_Hits,
              (QStringList{"Achtung: Umlaut im Pfadnamen|Bücher", "Achtung: Umlaut im Pfadnamen|Über"}));
    // Hits pile up across walks, so they are cleared before mode 0 is shown to report none for the
    // same tree.
    m_Hits.clear();
    search.SetMode(0);
    m_Top->Accept(&search);
    EXPECT_TRUE(m_Hits.isEmpty());
}

TEST_F(FolderVisits, UnmarkAllAndWriteInfOnce)
{
    COrdner* sub = AddSubfolder(m_Top, "sub");
    // Clears whatever building the tree left behind, so that the check after the walk concerns the
    // walk alone.
    m_Document.SetModifiedFlag(FALSE);
    CspUnselectAll unselect;
    m_Top->Accept(&unselect);
    EXPECT_FALSE(m_Document.IsModified());
    int modifyHints = 0;
    for (const auto& hint : m_Document.m_View.m_Hints)
        modifyHints += hint.first == "Modify" && (hint.second == m_Top || hint.second == sub);
    // Both folders send a hint although neither was marked. The hint list is not emptied
    // beforehand, hence a lower bound and not an exact number.
    EXPECT_GE(modifyHints, 2);

    sub->SetMarkiert(1);
    m_Top->Accept(&unselect);
    EXPECT_EQ(sub->GetMarkiert(), 0);

    sub->SetModifiedFlag(1);
    CspWriteInf write;
    m_Top->Accept(&write);
    const QString inf = m_Dir.filePath("sub/Ordner.inf");
    ASSERT_TRUE(QFile::exists(inf));
    const QDateTime written = QFileInfo(inf).lastModified();
    // Removing the file makes a second write visible: the first walk used up the modified flag, so
    // the file must not come back.
    QFile::remove(inf);
    m_Top->Accept(&write);
    EXPECT_FALSE(QFile::exists(inf));
    Q_UNUSED(written);
}

TEST_F(FolderVisits, ScannedPageEndToEnd)
{
    m_FolderHost.showMainFrameCaptionText = [](const CString&) {};
    COrdner* sub = AddSubfolder(m_Top, "Briefe");
    CGetNextFilename request;
    request.SetDepth(24);
    // Goes upwards from the folder to build the full path. The name is the default "Bild" and the
    // next number, 1, padded to four digits: Bild0001.
    sub->AcceptToTop(&request);
    const QString page = request.GetText1().q();
    ASSERT_EQ(page, m_Dir.filePath("Briefe/Bild0001.JPG"));
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(page, "JPG"));
    EXPECT_EQ(sub->GetModifiedFlag(), 1);
    // Taking a number only marks the folder as modified; Ordner.inf is written by a queued job,
    // which has to run before the directory is read again.
    EXPECT_GE(RunDueJobs(), 1);
    ASSERT_TRUE(QFile::exists(m_Dir.filePath("Briefe/Ordner.inf")));

    // A second tree on the same directory that knows only the top folder, so the subfolder, its
    // number and its page must all come from disk.
    FolderTestDocument reopened;
    auto* top = new COrdner;
    top->SetVerzeichnis(CDirectory(m_Dir.path()));
    top->SetPfad("top");
    reopened.m_Root->AddFolder(top);
    int depth = 0;
    top->ScanSubdirectories(depth);
    ASSERT_EQ(top->GetSubfolders()->GetSize(), 1);
    auto* again = static_cast<COrdner*>(top->GetSubfolders()->GetAt(0));
    // The used number survived the reload. At 0, the next page would be named Bild0001 again.
    EXPECT_EQ(again->GetNachste_ID(), 1);
    ASSERT_EQ(again->GetDocuments()->GetSize(), 1);
    EXPECT_EQ(static_cast<CDokumentendatei*>(again->GetDocuments()->GetAt(0))->GetDateiname().q(),
              "Bild0001.JPG");
}

} // namespace
