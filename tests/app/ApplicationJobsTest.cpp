/*
 * Runs the application's queued jobs against real panes and temporary files, to check that they
 * replace each other, wait and vanish with their targets. The job list is shared by the whole
 * process, so the fixture empties it before and after each test. A timer runs its steps, but only
 * while QTest::qWait processes events; a test that stops the timer can therefore queue several
 * requests before the first one runs.
 */
#include "app/CjbAktualisieren.h"
#include "capture/CScripte.h"
#include "files/ThreadTest.h"
#include "panes/CVorlagen.h"
#include "preview/CFoto_1.h"
#include "preview/CjbNeueZeichnungAnzeigen.h"
#include "tests/support/MockOrdner.h"
#include "tree/CJobList.h"
#include "tree/CjbSaveOrdner.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Counts the fills instead of doing them, so a test can tell whether a refresh reached the pane.
class CountingTemplates : public CVorlagen
{
public:
    using CVorlagen::CVorlagen;
    void FillTemplateList() override { ++m_Fills; }
    int m_Fills = 0;
};

// Counts rather than asks HasJob, which could not tell one queued job from several.
int QueuedCount(const CString& name)
{
    int count = 0;
    for (int index = 0; index < GetJobList().GetCount(); ++index)
        count += GetJobList().GetAt(index)->GetJobName() == name ? 1 : 0;
    return count;
}

// The job list driven as the main frame drives it: one step every 100 ms.
class ApplicationJobsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RecordMainThread();
        // Jobs left by an earlier test could otherwise run against the panes of this one.
        GetJobList().RemoveAll();
        window.resize(800, 600);
        pane = new CFoto_1(&window);
        templates = new CountingTemplates(&window);
        prompts = new CScripte(&window);
        SetDocumentViewPane(pane);
        SetTemplatePane(templates);
        SetPromptTemplatePane(prompts);
        window.show();
        QObject::connect(&timer, &QTimer::timeout, [] { GetJobList().RunStep(); });
        timer.start(100);
    }
    void TearDown() override
    {
        // Steps must end before the panes are deregistered, and the global pane pointers must be
        // cleared before the fixture's window goes away.
        timer.stop();
        GetJobList().RemoveAll();
        SetDocumentViewPane(nullptr);
        SetTemplatePane(nullptr);
        SetPromptTemplatePane(nullptr);
    }

    CString MakeFile(const QString& name)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        // A bare PDF header line is enough, as the tests compare paths and not page content.
        file.write("%PDF-1.4\n");
        return CString(path);
    }

    void ShowLater(const CString& path, CTreeEntry* document)
    {
        auto* job = new CjbNeueZeichnungAnzeigen;
        job->SetFilePath(path);
        job->SetDokument(document);
        // The job replaces waiting ones of the same name, so only the latest selection stays
        // queued.
        GetJobList().AddReplacingAllByName(job);
    }

    QTemporaryDir folder;
    QMainWindow window;
    QTimer timer;
    CFoto_1* pane = nullptr;
    CountingTemplates* templates = nullptr;
    CScripte* prompts = nullptr;
};

} // namespace

TEST_F(ApplicationJobsTest, QuickSelectionsShowOnlyTheLastDocument)
{
    MockDokument documents[5];
    // The five selections come faster than the show delay, however busy the machine is.
    timer.stop();
    for (int index = 0; index < 5; ++index)
        ShowLater(MakeFile(QString("Seite%1.pdf").arg(index)), &documents[index]);
    EXPECT_EQ(QueuedCount(CjbNeueZeichnungAnzeigen::JobName()), 1);
    timer.start(100);
    // Leaves time for about five timer steps, enough for the show delay to pass.
    QTest::qWait(550);
    EXPECT_EQ(pane->GetCurrentFile(), CString(folder.filePath("Seite4.pdf")));
    EXPECT_FALSE(GetJobList().HasJob(CjbNeueZeichnungAnzeigen::JobName()));
}

TEST_F(ApplicationJobsTest, MissingFileShowsTheMessageInstead)
{
    MockDokument document;
    const CString missing(folder.filePath("fehlt.pdf"));
    ShowLater(missing, &document);
    QTest::qWait(500);
    const CString shown = pane->GetCurrentFile();
    // The pane shows a generated page in place of the missing file; its path must be known before
    // the text can be read.
    ASSERT_FALSE(shown.IsEmpty());
    QFile page(shown.q());
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    EXPECT_TRUE(html.contains("<p>Das Dokument</p><pre>  " + missing.q() + "</pre><p>existiert nicht.</p>"))
        << html.toStdString();
}

// A document deleted while its show job waits: the job is dropped, nothing names the freed entry.
TEST_F(ApplicationJobsTest, ShowJobOfADeletedDocumentIsDropped)
{
    auto* document = new MockDokument("weg");
    // The file does exist, so an empty pane can only mean that the job was dropped, not that the
    // file was missing.
    ShowLater(MakeFile("weg.pdf"), document);
    delete document;
    QTest::qWait(500);
    EXPECT_TRUE(pane->GetCurrentFile().IsEmpty());
    EXPECT_FALSE(GetJobList().HasJob(CjbNeueZeichnungAnzeigen::JobName()));
}

// Three changes of one folder: its info file is written once, two seconds after the last change.
TEST_F(ApplicationJobsTest, FolderChangesWriteTheInfoFileOnceAfterTheLastChange)
{
    const QString directory = folder.filePath("Akten");
    QDir().mkpath(directory);
    MockOrdner ordner("Akten", directory);
    QElapsedTimer clock;
    clock.start();
    for (int change = 0; change < 3; ++change) {
        ordner.MarkChanged();
        QTest::qWait(700);
    }
    // The last change came before the final wait of 700 ms: with changes at about 0, 700 and 1400
    // ms the clock now reads about 2100, which gives 1400.
    const qint64 lastChange = clock.elapsed() - 700;
    // About 2100 ms have passed since the first change, so a delay counted from there would
    // already have written the file. This shows that each change starts the two seconds anew.
    EXPECT_EQ(ordner.m_InfWrites, 0);
    EXPECT_TRUE(GetJobList().HasJob("SAVE " + ordner.InfFilePath()));
    QElapsedTimer wait;
    wait.start();
    // Polls because the write is due only at about 3400 ms on the clock; the limit of 4 seconds
    // ends the test if it never comes.
    while (ordner.m_InfWrites == 0 && wait.elapsed() < 4000)
        QTest::qWait(50);
    EXPECT_EQ(ordner.m_InfWrites, 1);
    EXPECT_GE(clock.elapsed() - lastChange, 2000);
    EXPECT_TRUE(QFile::exists(ordner.InfFilePath().q()));
    // Gives a leftover second job the chance to show itself by another write.
    QTest::qWait(300);
    EXPECT_EQ(ordner.m_InfWrites, 1);
}

TEST_F(ApplicationJobsTest, SaveJobOfADeletedFolderIsDropped)
{
    const QString directory = folder.filePath("Weg");
    QDir().mkpath(directory);
    auto* ordner = new MockOrdner("Weg", directory);
    ordner->MarkChanged();
    // Taken while the folder still exists, as the name is needed after the delete.
    const CString jobName = "SAVE " + ordner->InfFilePath();
    ASSERT_TRUE(GetJobList().HasJob(jobName));
    delete ordner;
    for (int index = 0; index < GetJobList().GetCount(); ++index) {
        if (GetJobList().GetAt(index)->GetJobName() == jobName)
            GetJobList().GetAt(index)->SetDueTime(0);
    }
    QTest::qWait(300);
    EXPECT_FALSE(GetJobList().HasJob(jobName));
    EXPECT_FALSE(QFile::exists(QDir(directory).filePath("Ordner.inf")));
}

TEST_F(ApplicationJobsTest, QueuedRefreshesCoalesceAndSkipHiddenPanes)
{
    templates->show();
    // Without steps in between, the three requests must meet in the queue, where one job has to
    // remain.
    timer.stop();
    for (int request = 0; request < 3; ++request)
        QueueRefreshOfPanes();
    EXPECT_EQ(QueuedCount(CjbAktualisieren::JobName()), 1);
    timer.start(100);
    QTest::qWait(300);
    // The exact count also shows that merely showing the pane does not fill it.
    EXPECT_EQ(templates->m_Fills, 1);
    EXPECT_EQ(prompts->GetRefreshCount(), 1);

    templates->hide();
    QueueRefreshOfPanes();
    QTest::qWait(300);
    EXPECT_EQ(templates->m_Fills, 1) << "a hidden pane is not refreshed";
    // The visible pane's second refresh proves that the job did run, so the unchanged fill count
    // comes from the hidden state.
    EXPECT_EQ(prompts->GetRefreshCount(), 2);
}
