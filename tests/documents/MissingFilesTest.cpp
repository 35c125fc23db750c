// Document entries whose file went missing drop out of the tree through the deferred check, in a real
// folder whose "Ordner.inf" is written afterwards.

#include "documents/CCheckToDelete.h"
#include "folders/COrdner.h"
#include "options/COptions.h"
#include "platform/TickCount.h"
#include "projects/CProjekt.h"
#include "tests/documents/DocumentTreeFixture.h"
#include "tests/support/ParentOnlyLink.h"
#include "tests/support/TestEnvironment.h"
#include "tree/CJobList.h"
#include "tree/TreeHintNumbers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The job list is shared by the whole program and can hold other jobs as well, so only those of
// the check's type are counted.
int CountChecks()
{
    int checks = 0;
    for (int index = 0; index < GetJobList().GetCount(); ++index)
        checks += dynamic_cast<CCheckToDelete*>(GetJobList().GetAt(index)) ? 1 : 0;
    return checks;
}

// Makes every queued job due and runs the list until nothing is left to run.
void RunDueJobs()
{
    // A job that runs may queue another one, so the due times are set again in each round. The
    // limit of ten rounds keeps jobs that go on queueing from holding up the test forever.
    for (int round = 0; round < 10 && GetJobList().GetCount() > 0; ++round) {
        for (int index = 0; index < GetJobList().GetCount(); ++index)
            GetJobList().GetAt(index)->SetDueTime(GetTickCount64());
        while (GetJobList().RunStep()) {
        }
    }
}

// Places a folder entry on a real temporary directory and records the hints its document sends
// out. The job list and the options are global, so each test has to hand them back as it found
// them.
class MissingFilesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Directory.isValid());
        m_Folder = std::make_unique<COrdner>();
        m_Folder->SetVerzeichnis(CDirectory(m_Directory.path()));
        m_Folder->SetPfad("Akten");
        LinkParentOnly(*m_Folder, &m_Projekt);
        m_Document.AddView(&m_View);
        m_Folder->AttachDocument(&m_Document);
    }
    void TearDown() override
    {
        // Restores the setting that one test switches off. The folder goes before its view is
        // removed, and the list is cleared of leftover and stopped state so that the next test
        // starts with an empty, running list.
        theOptions.Nicht_vorhandene_Dokumente_aus_Projektbaum_entfernen = 1;
        m_Folder.reset();
        m_Document.RemoveView(&m_View);
        GetJobList().SetStopped(0);
        GetJobList().RemoveAll();
    }

    QString Path(const QString& name) const { return m_Directory.path() + "/" + name; }
    QString InfFile() const { return Path("Ordner.inf"); }
    // The folder owns the new entry, so the returned pointer is dead once a check has removed it.
    // The entry exists with or without its file, which is how a missing file is set up.
    CDokumentendatei* Add(const CString& fileName, bool withFile)
    {
        auto* document = new CDokumentendatei;
        document->SetBezeichnungText(fileName);
        document->SetDateiname(fileName);
        m_Folder->AdoptChild(std::unique_ptr<CTreeEntry>(document), m_Folder->GetDocuments());
        if (withFile)
            WriteText(Path(fileName.q()), "Inhalt");
        return document;
    }
    int Count() const { return m_Folder->GetDocuments()->GetSize(); }
    // The ticks after the check's delay until one ran a job: each tick looks at one queued job only.
    void Tick()
    {
        QTest::qWait(25);
        // With three queued jobs up to four steps are tried, enough to look at each job once even
        // if the first ones are not due. The loop stops at the first step that ran something.
        for (int tick = 0; tick <= GetJobList().GetCount() && !GetJobList().RunStep(); ++tick) {
        }
    }

    QTemporaryDir m_Directory{TestEnvironment::TemporaryRoot() + "/fehlend-XXXXXX"};
    CProjekt m_Projekt;
    CTreeDocument m_Document;
    EntryHintRecorder m_View;
    std::unique_ptr<COrdner> m_Folder;
};

} // namespace

// A missing document still reports itself as shown; asking queues the check, and the removal comes
// later from the job list.
TEST_F(MissingFilesTest, AMissingFileLeavesTheTreeATickAfterDisplayAndTheInfoFileIsWritten)
{
    CDokumentendatei* present = Add("da.tif", true);
    CDokumentendatei* missing = Add("weg.tif", false);
    EXPECT_EQ(present->IsShownInTree(), 1);
    EXPECT_EQ(CountChecks(), 0);
    EXPECT_EQ(missing->IsShownInTree(), 1);
    // The second question for the same document must not queue a second check.
    EXPECT_EQ(missing->IsShownInTree(), 1);
    EXPECT_EQ(CountChecks(), 1);
    // This step comes straight after queueing, before the delay is over, and so must leave both
    // entries in place.
    GetJobList().RunStep();
    EXPECT_EQ(Count(), 2) << "not before the check's delay";

    Tick();
    ASSERT_EQ(Count(), 1);
    // Compares addresses without touching the removed entry, whose pointer is no longer valid
    // here.
    EXPECT_EQ(m_Folder->GetDocuments()->GetAt(0), present);
    EXPECT_EQ(m_View.Count(HINT_DELETE), 1);
    EXPECT_TRUE(m_Document.IsModified());
    // The info file is left to a further job, so the remaining jobs are made due before the file
    // is looked for.
    RunDueJobs();
    EXPECT_TRUE(QFileInfo::exists(InfFile()));
}

TEST_F(MissingFilesTest, EntriesStayWithTheSettingOffOrWhenTheFileComesBack)
{
    CDokumentendatei* missing = Add("weg.tif", false);
    // With the setting off, asking whether the entry is shown queues nothing at all.
    theOptions.Nicht_vorhandene_Dokumente_aus_Projektbaum_entfernen = 0;
    missing->IsShownInTree();
    EXPECT_EQ(CountChecks(), 0);

    theOptions.Nicht_vorhandene_Dokumente_aus_Projektbaum_entfernen = 1;
    missing->IsShownInTree();
    // The file appears after the check was queued and before it runs. The check has to look at the
    // disk again at that moment; it is then used up, keeps the entry, and leaves no change and no
    // info file behind.
    WriteText(Path("weg.tif"), "wieder da");
    Tick();
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(CountChecks(), 0);
    RunDueJobs();
    EXPECT_FALSE(QFileInfo::exists(InfFile()));
    EXPECT_FALSE(m_Document.IsModified());
}

TEST_F(MissingFilesTest, EntriesStayWhileTheirDirectoryIsGone)
{
    // The directory itself does not exist, as with a drive that is not connected. A missing file
    // proves nothing then, so no check is queued.
    m_Folder->SetVerzeichnis(CDirectory(Path("abgehaengt")));
    CDokumentendatei* missing = Add("weg.tif", false);
    missing->IsShownInTree();
    EXPECT_EQ(CountChecks(), 0);
    // The check itself keeps the entry too: the stopped list makes it run at once.
    GetJobList().SetStopped(1);
    // True says that the check was carried out, not that the entry was removed: the count stays at
    // 1.
    EXPECT_TRUE(CCheckToDelete::RunAndWait(missing, 0));
    EXPECT_EQ(Count(), 1);
    // Neither the check nor the folder may create the absent directory along the way.
    EXPECT_FALSE(QFileInfo::exists(Path("abgehaengt")));
}

// While one check waits, a further one is merged into it and its document is not remembered. The
// second entry therefore goes only after the tree has asked for it again.
TEST_F(MissingFilesTest, ASecondMissingFileGoesWhenTheTreeAsksAgain)
{
    CDokumentendatei* first = Add("eins.tif", false);
    CDokumentendatei* second = Add("zwei.tif", false);
    first->IsShownInTree();
    second->IsShownInTree();
    EXPECT_EQ(CountChecks(), 1) << "the second check merged into the waiting one";
    Tick();
    ASSERT_EQ(Count(), 1);
    EXPECT_EQ(m_Folder->GetDocuments()->GetAt(0), second);
    second->IsShownInTree();
    Tick();
    EXPECT_EQ(Count(), 0);
}

TEST_F(MissingFilesTest, RunAndWaitWaitsForTheListBoundedAndChecksDirectlyWhenItIsStopped)
{
    CDokumentendatei* first = Add("eins.tif", false);
    Add("zwei.tif", false);
    Add("drei.tif", false);
    QTimer timer;
    // Stands in for the program's own timer: it steps the list while the call below waits, which
    // works because that wait lets events through.
    QObject::connect(&timer, &QTimer::timeout, [] { GetJobList().RunStep(); });
    timer.start(10);
    EXPECT_TRUE(CCheckToDelete::RunAndWait(first, 5000));
    EXPECT_EQ(Count(), 2);
    timer.stop();

    // The entry is read from the list again, since the first one has been removed and the others
    // have moved up.
    auto* second = dynamic_cast<CDokumentendatei*>(m_Folder->GetDocuments()->GetAt(0));
    // After 50 milliseconds the wait gives up and returns false, but the check stays queued. The
    // entry is removed later, when the list runs.
    EXPECT_FALSE(CCheckToDelete::RunAndWait(second, 50)) << "no timer steps the list";
    EXPECT_EQ(Count(), 2);
    RunDueJobs();
    EXPECT_EQ(Count(), 1) << "the list ran the check left to it";

    // A stopped list would never run the check, so it is carried out directly and the call
    // succeeds without any timer.
    GetJobList().SetStopped(1);
    auto* third = dynamic_cast<CDokumentendatei*>(m_Folder->GetDocuments()->GetAt(0));
    EXPECT_TRUE(CCheckToDelete::RunAndWait(third, 50));
    EXPECT_EQ(Count(), 0);
}
