/*
 * Follows the batch analysis from collecting documents to the written answers. Collect turns
 * documents into pairs of text and answer path, and Start hands the job to the worker on a thread
 * of its own. The worker asks the local AI server, writes the ".ki" files and posts its progress
 * to the job's window, where a CaptureMessageRecorder picks it up. An answer file that exists
 * keeps its document out of the next collection, so a second run takes only what is left.
 */
#include "capture/CaptureMessageReceiver.h"
#include "capture/CaptureMessages.h"
#include "capture/KiBatchJob.h"
#include "documents/CDokumentendatei.h"
#include "documents/KiBatch_AddDocument.h"
#include "files/CStdioFileEx.h"
#include "tests/capture/CaptureMessageRecorder.h"
#include "tests/capture/LocalAiServer.h"
#include "tests/support/MockOrdner.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <thread>

namespace {

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

class KiBatchTest : public testing::Test
{
protected:
    QString Path(const QString& name) const { return m_folder.filePath(name); }

    // A document file of the folder; with a text, its recognised text beside it.
    CDokumentendatei* AddDocument(const QString& fileName, const QByteArray* text = nullptr)
    {
        auto* document = new CDokumentendatei;
        document->SetDateiname(fileName);
        m_ordner.AddChild(document);
        WriteFile(Path(fileName), "page");
        if (text)
            WriteFile(Path(QFileInfo(fileName).completeBaseName() + ".txt"), *text);
        return document;
    }

    // Adding must return true for skipped documents and for null as well, so only the items show
    // what was really taken.
    std::unique_ptr<KiBatchJob> Collect(const std::vector<CDokumentendatei*>& documents)
    {
        auto job = std::make_unique<KiBatchJob>();
        for (CDokumentendatei* document : documents)
            EXPECT_TRUE(KiBatch_AddDocument(*job, document));
        job->model = "qwen3:8b";
        job->window = CaptureMessageReceiver::MainFrame();
        // Set once the items are complete; it is the second number of each progress message.
        job->total = static_cast<int>(job->items.size());
        return job;
    }

    // The job goes over as a raw pointer, so the caller has given it up after this call. Nobody
    // joins the thread: a test must wait for a message or file that shows the work is done before
    // its server and folder go.
    static void Start(std::unique_ptr<KiBatchJob> job)
    {
        std::thread(RunAiBatchWorker, job.release()).detach();
    }

    // Gives pairs of the current step and the total in order of arrival, so a missing, doubled or
    // swapped step shows up in one comparison.
    static QList<QPair<WPARAM, LPARAM>> Progress(const CaptureMessageRecorder& recorder)
    {
        QList<QPair<WPARAM, LPARAM>> progress;
        for (const RecordedMessage& message : recorder.Messages(WM_KIBATCHPROGRESS))
            progress.append({message.wParam, message.lParam});
        return progress;
    }

    // The marker for a missing file differs from an empty text, so a comparison tells the two
    // apart.
    static QString Read(const QString& path)
    {
        CString text;
        if (!LoadTextFile(path, text, 0, 1))
            return "(fehlt)";
        return text.q();
    }

    QTemporaryDir m_folder{TestEnvironment::TemporaryRoot() + "/batch-XXXXXX"};
    MockOrdner m_ordner{"Akten", CString(m_folder.path())};
};

TEST_F(KiBatchTest, CollectsOnlyDocumentsWithTextAndWithoutAnswer)
{
    const QByteArray invoice = "\n  Rechnung vom 3. März\n";
    const QByteArray firstPage = "Seite eins";
    const QByteArray secondPage = "Seite zwei\r\n";
    const QByteArray blank = " \r\n\t\n\f ";
    const QByteArray done = "schon analysiert";
    CDokumentendatei* named = AddDocument("Rechnung März.tif", &invoice);
    CDokumentendatei* twoPages = AddDocument("brief.tif", &firstPage);
    auto* page = new CDokumentendatei;
    page->SetDateiname("brief-2.tif");
    // The second page belongs to the first and is not added to the folder, so its text must turn
    // up in the first page's item.
    twoPages->AppendFollowOnPage(page);
    WriteFile(Path("brief-2.txt"), secondPage);
    CDokumentendatei* blankText = AddDocument("leer.tif", &blank);
    CDokumentendatei* noText = AddDocument("ohne.tif");
    CDokumentendatei* answered = AddDocument("fertig.tif", &done);
    // The text of this document is usable; the answer file alone is the reason to leave it out.
    WriteFile(Path("fertig.ki"), "Antwort\n");

    const auto job = Collect({named, nullptr, twoPages, blankText, noText, answered});
    // Of six entries two remain. Null, the blank text, the missing text and the document with an
    // answer are passed over without stopping the collection.
    ASSERT_EQ(job->items.size(), 2u);
    // The line feed and spaces in front and the line feed at the end are gone.
    EXPECT_EQ(job->items[0].first.q(), "Rechnung vom 3. März");
    // The answer is named after the identifier form of the base name, as its reader looks for it.
    EXPECT_EQ(job->items[0].second.q(), Path("Rechnung_Maerz.ki"));
    // The pages are joined by one CR LF, and the line end of the last page is trimmed.
    EXPECT_EQ(job->items[1].first.q(), "Seite eins\r\nSeite zwei");
    EXPECT_EQ(job->items[1].second.q(), Path("brief.ki"));

    // With nothing to do the job is still there, just without items.
    EXPECT_TRUE(Collect({blankText, noText, answered})->items.empty());
}

TEST_F(KiBatchTest, FailedDocumentsStayWithoutAnswerAndARerunTakesOnlyThem)
{
    LocalAiServer server;
    server.UseInSettings();
    // Chooses the answer by the text in the request, so the failure hits "zwei.tif" whatever the
    // order of the requests.
    server.SetGenerateAnswerer([](const QByteArray& body) {
        if (body.contains("Mahnung"))
            return GenerateAnswer{500, R"({"error":"Modell abgest\u00fcrzt"})"};
        return GenerateAnswer{200,
                              LocalAiServer::GenerateBody("Titel\nDateiname\n01.02.2026\nZusammenfassung")};
    });
    const QByteArray first = "Rechnung";
    const QByteArray second = "Mahnung";
    const QByteArray third = "Vertrag";
    std::vector<CDokumentendatei*> documents{
        AddDocument("eins.tif", &first), AddDocument("zwei.tif", &second), AddDocument("drei.tif", &third)};
    CaptureMessageRecorder recorder;

    Start(Collect(documents));
    // Waits for the failure message and not for the third progress message, because the failure is
    // posted last.
    ASSERT_TRUE(recorder.WaitForCount(WM_OCRFINISHED, 1, 20000));
    using Step = QPair<WPARAM, LPARAM>;
    // The failed second document counts as a step too, so the progress still reaches 3 of 3.
    EXPECT_EQ(Progress(recorder), (QList<Step>{{1, 3}, {2, 3}, {3, 3}}));
    // The failure is told after the last progress message, so the batch does not end on success alone.
    EXPECT_EQ(recorder.AllMessages().last().message, WM_OCRFINISHED);
    EXPECT_EQ(recorder.AllMessages().last().wParam, 1u);
    ASSERT_TRUE(recorder.AllMessages().last().text);
    EXPECT_EQ(recorder.AllMessages().last().text->q(), "Ollama-Fehler (HTTP 500): Modell abgestürzt");
    EXPECT_EQ(Read(Path("eins.ki")), "Titel\nDateiname\n01.02.2026\nZusammenfassung");
    // No file is left for a failed document, not even an empty one; that is what lets the second
    // run find it.
    EXPECT_FALSE(QFile::exists(Path("zwei.ki")));
    EXPECT_EQ(Read(Path("drei.ki")), "Titel\nDateiname\n01.02.2026\nZusammenfassung");
    const QList<RecordedRequest> requests = server.GenerateRequests();
    // The failure in the middle did not stop the batch: the third document was asked for as well.
    ASSERT_EQ(requests.size(), 3);
    EXPECT_TRUE(requests[0].body.startsWith(R"({"model":"qwen3:8b","prompt":"Rechnung","system":"Du bist )"));
    // Each request raised and lowered the status popup.
    EXPECT_EQ(recorder.Messages(WM_KISTATUS).size(), 6);

    server.SetGenerateResponse("Zweite Antwort");
    auto rerun = Collect(documents);
    ASSERT_EQ(rerun->items.size(), 1u);
    EXPECT_EQ(rerun->items[0].second.q(), Path("zwei.ki"));
    // Takes over as the target and starts with an empty list, so the messages of the first run do
    // not count here.
    CaptureMessageRecorder again;
    Start(std::move(rerun));
    ASSERT_TRUE(again.WaitForCount(WM_KIBATCHPROGRESS, 1, 20000));
    EXPECT_EQ(Progress(again), (QList<Step>{{1, 1}}));
    EXPECT_EQ(Read(Path("zwei.ki")), "Zweite Antwort");
    // The condition stays false on purpose: the full 200 ms pass, so a late failure message would
    // still be recorded.
    CaptureMessageRecorder::WaitUntil([] { return false; }, 200);
    EXPECT_TRUE(again.Messages(WM_OCRFINISHED).isEmpty());
    EXPECT_TRUE(Collect(documents)->items.empty());
}

TEST_F(KiBatchTest, WithoutWindowTheAnswersAreStillWritten)
{
    LocalAiServer server;
    server.UseInSettings();
    server.SetGenerateResponse("Antwort");
    const QByteArray text = "Rechnung";
    auto job = Collect({AddDocument("allein.tif", &text)});
    // Without a window no message can tell when the work is done, so the test watches for the
    // answer file instead.
    job->window = nullptr;
    Start(std::move(job));
    ASSERT_TRUE(CaptureMessageRecorder::WaitUntil([&] { return QFile::exists(Path("allein.ki")); }, 20000));
    EXPECT_EQ(Read(Path("allein.ki")), "Antwort");
}

} // namespace
