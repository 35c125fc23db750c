// Selecting a document and the requests it answers: the show job, the information text, the capture,
// replacing its file from the scan inbox, and the requests that stop at it.

#include "capture/CaptureState.h"
#include "capture/RescanTarget.h"
#include "documents/LastShownDocument.h"
#include "options/COptions.h"
#include "preview/CPreview.h"
#include "preview/CjbNeueZeichnungAnzeigen.h"
#include "tests/documents/DocumentTreeFixture.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TestEnvironment.h"
#include "tree/CJobList.h"
#include "tree/TreeRequests.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// A file that cannot be opened reads as empty text. The tests compare with non-empty content, so a
// missing file cannot pass for the expected one.
QString ReadText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Picks the show jobs out of the shared job list, in their order, whatever other jobs stand
// between them. The pointers are borrowed from that list.
QList<CjbNeueZeichnungAnzeigen*> ShowJobs()
{
    QList<CjbNeueZeichnungAnzeigen*> jobs;
    for (int index = 0; index < GetJobList().GetCount(); ++index) {
        if (auto* job = dynamic_cast<CjbNeueZeichnungAnzeigen*>(GetJobList().GetAt(index)))
            jobs << job;
    }
    return jobs;
}

// Counts the requests of one class that reach the folder.
class CountingFolder : public MockOrdner
{
public:
    using MockOrdner::MockOrdner;
    // Counts first and then hands the request on, so the folder still answers it as it otherwise
    // would. A null request is passed on uncounted.
    int AcceptToTop(CToTop* request) override
    {
        if (request && request->GetClassId() == m_CountedId)
            ++m_Reached;
        return MockOrdner::AcceptToTop(request);
    }
    // Has to be set to the class id of the request in question before sending; requests of other
    // classes are not counted.
    int m_CountedId = 0;
    int m_Reached = 0;
};

class DocumentSelectionTest : public testing::Test
{
protected:
    // Capture state, option and information pane are global. The pane is a local object of one
    // test, so the pointer to it must be withdrawn before the next test runs.
    void TearDown() override
    {
        EndMultiPageCapture();
        theOptions.Enter_im_Verzeichnisbaum_ersetzt_Bilddatei = 0;
        SetInformationPane(nullptr);
    }

    DocumentTree tree;
};

} // namespace

// A new selection replaces the waiting show job, so moving quickly through the tree displays the
// last document and not each one on the way.
TEST_F(DocumentSelectionTest, QuickSelectionsQueueOneShowJobForTheLastDocument)
{
    CDokumentendatei* documents[] = {tree.Add("Eins", "eins.tif"), tree.Add("Zwei", "zwei.pdf"),
                                     tree.Add("Drei", "drei.txt")};
    for (CDokumentendatei* document : documents)
        document->OnSelect();

    const auto jobs = ShowJobs();
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0]->GetFilePath(), CString(tree.Path("drei.txt")));
    EXPECT_EQ(jobs[0]->GetDokument(), documents[2]);
    EXPECT_EQ(GetLastShownDocument(), documents[2]);

    // Sent directly, this request has the same effect as a selection: the waiting job is replaced,
    // not joined by a second one, and the last shown document changes with it.
    CDok show;
    EXPECT_EQ(documents[0]->AcceptToTop(&show), 1);
    ASSERT_EQ(ShowJobs().size(), 1);
    EXPECT_EQ(ShowJobs()[0]->GetDokument(), documents[0]);
    EXPECT_EQ(GetLastShownDocument(), documents[0]);
}

// A text beside the file is shown for scan.TIF and seite.png but not for brief.pdf, although
// brief.txt lies there. As a document of its own brief.txt shows its content. An image without a
// text adds no line at all.
TEST_F(DocumentSelectionTest, InformationTextShowsTheRecognisedTextOnlyForImagesAndTextFiles)
{
    WriteText(tree.Path("scan.txt"), "Rechnung Mai");
    WriteText(tree.Path("brief.txt"), "Text neben dem PDF");
    WriteText(tree.Path("seite.txt"), "Quittung Juni");
    const struct
    {
        const char* fileName;
        const char* text;
    } cases[] = {{"scan.TIF", "\r\nRechnung Mai"},
                 {"brief.pdf", ""},
                 {"brief.txt", "\r\nText neben dem PDF"},
                 {"foto.jpg", ""},
                 {"seite.png", "\r\nQuittung Juni"}};
    CPreview pane;
    SetInformationPane(&pane);
    for (const auto& testCase : cases) {
        // brief.txt was already written above with its content, so the fixture is told not to
        // create it. The CString makes this a comparison of text and not of pointers.
        CDokumentendatei* document =
            tree.Add("Dok", testCase.fileName, CString(testCase.fileName) != "brief.txt");
        document->ShowInfoText();
        EXPECT_EQ(pane.GetText().q(), "Ordner\r\nDateiname: " + tree.Path(testCase.fileName) + testCase.text)
            << testCase.fileName;
    }
}

// Selecting the document under capture or one of its pages leaves mode, document and page count
// alone. Selecting another document resets all three, so that further pages do not go to a
// document the user has left.
TEST_F(DocumentSelectionTest, CaptureIsKeptOnlyForTheDocumentUnderCaptureAndItsPages)
{
    CDokumentendatei* captured = tree.Add("Erfasst", "erfasst.tif");
    CDokumentendatei* page = tree.AddPage(captured, "Seite", "seite.tif");
    CDokumentendatei* other = tree.Add("Anderes", "anderes.tif");

    SetCaptureMode(1);
    SetDocumentUnderCapture(captured);
    SetCapturePageCount(2);
    captured->OnSelect();
    page->OnSelect();
    EXPECT_EQ(GetCaptureMode(), 1);
    EXPECT_EQ(GetDocumentUnderCapture(), captured);
    EXPECT_EQ(GetCapturePageCount(), 2);

    other->OnSelect();
    EXPECT_EQ(GetCaptureMode(), 0);
    EXPECT_EQ(GetDocumentUnderCapture(), nullptr);
    EXPECT_EQ(GetCapturePageCount(), 0);

    // The mode alone is switched on again; the document under capture is still null from the reset
    // above.
    SetCaptureMode(1);
    other->OnSelect();
    EXPECT_EQ(GetCaptureMode(), 0) << "without a document under capture any selection ends the mode";
}

// Three global places can refer to a document: last shown, under capture and rescan target. Each
// must let go of it when its entry is removed, or later code would follow a pointer to a removed
// entry.
TEST_F(DocumentSelectionTest, DeletedEntriesAreNeitherLastShownNorUnderCapture)
{
    CDokumentendatei* document = tree.Add("Weg", "weg.tif");
    document->OnSelect();
    SetCaptureMode(1);
    SetDocumentUnderCapture(document);
    SetRescanTarget(document, document->GetFullPath());
    ScriptedMessageBoxes boxes{IDOK, IDYES};
    document->RemoveEntry();
    EXPECT_EQ(GetLastShownDocument(), nullptr);
    EXPECT_EQ(GetDocumentUnderCapture(), nullptr);
    EXPECT_FALSE(GetRescanTarget().active);
    EXPECT_EQ(GetRescanTarget().document, nullptr);
}

// The parent of a page is a document and not a folder, so the path must be built from the folder
// further up.
TEST_F(DocumentSelectionTest, FollowOnPageFileLiesInTheFolderOfItsDocument)
{
    CDokumentendatei* document = tree.Add("Akte", "akte.tif");
    CDokumentendatei* page = tree.AddPage(document, "Seite 2", "akte_2.tif");
    EXPECT_EQ(page->GetFullPath(), CString(tree.Path("akte_2.tif")));
    EXPECT_TRUE(page->IsFilePresent());
}

// Builds its tree by hand, because it needs a CountingFolder to see whether a request went past
// the document.
class ReplaceFileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Inbox.isValid());
        m_Folder.AttachDocument(&m_Document);
        m_Folder.m_CountedId = CttCreateNewDocumentFromFilename::StaticClassId();
        // Handed to the folder with AddChild; the test keeps the pointer but does not delete the
        // object.
        m_Scan = new CDokumentendatei;
        m_Scan->SetBezeichnungText("Scan");
        m_Scan->SetDateiname("scan1.tif");
        m_Folder.AddChild(m_Scan);
        // The contents "alt" and "neu" tell the two files apart after the exchange, when the names
        // no longer do.
        WriteText(Folder("scan1.tif"), "alt");
        WriteText(Inbox("brief.tif"), "neu");
        theOptions.Enter_im_Verzeichnisbaum_ersetzt_Bilddatei = 1;
    }
    void TearDown() override
    {
        theOptions.Enter_im_Verzeichnisbaum_ersetzt_Bilddatei = 0;
        // The job list outlives the fixture. Jobs queued during a test are dropped here, before
        // folder and document are destroyed.
        GetJobList().RemoveAll();
    }

    QString Folder(const QString& name) const { return m_Directory.path() + "/" + name; }
    QString Inbox(const QString& name) const { return m_Inbox.path() + "/" + name; }
    int Send(const QString& path)
    {
        CttCreateNewDocumentFromFilename request;
        request.SetFileName(path);
        return m_Scan->AcceptToTop(&request);
    }

    // m_Directory must stay declared ahead of m_Folder, whose initialiser reads its path; members
    // are initialised in the order of their declaration.
    QTemporaryDir m_Directory{TestEnvironment::TemporaryRoot() + "/ordner-XXXXXX"};
    QTemporaryDir m_Inbox{TestEnvironment::TemporaryRoot() + "/eingang-XXXXXX"};
    CTreeDocument m_Document;
    CountingFolder m_Folder{"Ordner", CString(m_Directory.path())};
    CDokumentendatei* m_Scan = nullptr;
};

// The old file is kept as XXscan1.tif and the inbox file takes over the name scan1.tif. The entry
// keeps its file name, while its title becomes that of the inbox file, "brief".
TEST_F(ReplaceFileTest, TheInboxFileReplacesTheDocumentFileBehindABackup)
{
    EXPECT_EQ(Send(Inbox("brief.tif")), 1);
    EXPECT_EQ(m_Folder.m_Reached, 0);
    EXPECT_EQ(ReadText(Folder("XXscan1.tif")), "alt");
    EXPECT_EQ(ReadText(Folder("scan1.tif")), "neu");
    EXPECT_EQ(m_Scan->GetBezeichnungText(), "brief");
    EXPECT_EQ(m_Scan->GetDateiname(), "scan1.tif");
    EXPECT_TRUE(m_Document.IsModified());
}

// If the backup name is taken, the next one is numbered: XXscan1.tif stays and the replaced file
// goes to XX2scan1.tif. All three contents survive.
TEST_F(ReplaceFileTest, AnEarlierBackupIsNeverReplaced)
{
    WriteText(Folder("XXscan1.tif"), "erstes Backup");
    Send(Inbox("brief.tif"));
    EXPECT_EQ(ReadText(Folder("XXscan1.tif")), "erstes Backup");
    EXPECT_EQ(ReadText(Folder("XX2scan1.tif")), "alt");
    EXPECT_EQ(ReadText(Folder("scan1.tif")), "neu");
}

TEST_F(ReplaceFileTest, AFailedCopyPutsTheBackupBackAndSaysSo)
{
    ScriptedMessageBoxes boxes;
    // No such file lies in the inbox, so the copy fails once the old file has been set aside. The
    // backup must return to its name, or the entry would point to nothing.
    Send(Inbox("fehlt.tif"));
    EXPECT_EQ(ReadText(Folder("scan1.tif")), "alt");
    EXPECT_FALSE(QFileInfo::exists(Folder("XXscan1.tif")));
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_TRUE(boxes.Texts()[0].contains("konnte nicht")) << boxes.Texts()[0].toStdString();
}

// With the setting off the document does not answer the request itself. It arrives at the folder
// once, and file and title stay untouched.
TEST_F(ReplaceFileTest, WithTheSettingOffTheRequestGoesOnToTheFolder)
{
    theOptions.Enter_im_Verzeichnisbaum_ersetzt_Bilddatei = 0;
    Send(Inbox("brief.tif"));
    EXPECT_EQ(m_Folder.m_Reached, 1);
    EXPECT_EQ(ReadText(Folder("scan1.tif")), "alt");
    EXPECT_FALSE(QFileInfo::exists(Folder("XXscan1.tif")));
    EXPECT_EQ(m_Scan->GetBezeichnungText(), "Scan");
}

TEST_F(ReplaceFileTest, DeleteRequestStopsAtTheDocument)
{
    m_Folder.m_CountedId = CttDeleteDocumentItemAndFiles::StaticClassId();
    // The answer is No, so nothing is deleted. The request still returns 1 and does not reach the
    // folder: asking the user already counts as having answered it.
    ScriptedMessageBoxes boxes{IDNO};
    CttDeleteDocumentItemAndFiles request;
    EXPECT_EQ(m_Scan->AcceptToTop(&request), 1);
    EXPECT_EQ(m_Folder.m_Reached, 0);
    EXPECT_EQ(boxes.Count(), 1);
    EXPECT_EQ(m_Folder.m_Dokumente.GetSize(), 1);
}
