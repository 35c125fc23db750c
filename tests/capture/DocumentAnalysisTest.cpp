// The AI analysis of one document and of a page group against the tests' local AI server: the request,
// the paired status messages, the posted result and the "ki" side file.

#include "documents/DocumentAnalysis.h"
#include "capture/CaptureMessageReceiver.h"
#include "capture/CaptureMessages.h"
#include "documents/CDokumentendatei.h"
#include "files/CStdioFileEx.h"
#include "tests/capture/CaptureMessageRecorder.h"
#include "tests/capture/LocalAiServer.h"
#include "tests/support/MockOrdner.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TestDocumentsHost.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// A failed open ends only this function; the test is marked as failed, but its caller goes on.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

// Gives the bytes undecoded, so that byte-order marks and line ends can be compared. A file that
// cannot be opened reads as empty.
QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class DocumentAnalysisTest : public testing::Test
{
protected:
    // Both settings outlive the fixture. A starter that refuses, left in place, would keep later
    // tests from starting an analysis.
    void TearDown() override
    {
        SetKiGroupWaitStepMs(0);
        SetKiThreadStarter(nullptr);
    }
    QString Path(const QString& name) const { return m_folder.filePath(name); }
    // A recognised document (its flag set, so no recognition runs); with text, its ".txt" beside it.
    CDokumentendatei* Add(const QString& fileName, const QByteArray* text, CDokumentendatei* under = nullptr)
    {
        auto* document = new CDokumentendatei;
        document->SetDateiname(fileName);
        document->Setwurde_mit_Texterkennung_bearbeitet(1);
        if (under)
            under->AppendFollowOnPage(document);
        else
            m_ordner.AddChild(document);
        WriteFile(Path(fileName), "page");
        // Null means that no text file exists, while a blank text still creates one; the tests
        // need both. For "akte2.png" the text goes to "akte2.txt".
        if (text)
            WriteFile(Path(QFileInfo(fileName).completeBaseName() + ".txt"), *text);
        return document;
    }

    // The main window's status bar: the analysis says there that it runs.
    TestDocumentsHost m_documentsHost;
    // Must be declared before the folder object below, which takes its path while the members are
    // built in order of declaration.
    QTemporaryDir m_folder{TestEnvironment::TemporaryRoot() + "/analysis-XXXXXX"};
    MockOrdner m_ordner{"Akten", CString(m_folder.path())};
};

// A result message comes in all three cases, even with no server; only its fields tell success
// from failure.
TEST_F(DocumentAnalysisTest, OneDocumentPostsItsResultForEachServerAnswer)
{
    struct Case
    {
        const char* what;
        int status; // 0: nothing listens
        bool answer;
    };
    for (const Case& c :
         {Case{"answer", 200, true}, Case{"server error", 500, false}, Case{"no server", 0, false}}) {
        LocalAiServer server;
        // With status 0 this server is set up as well but not asked, since the client is then
        // pointed at a closed port.
        if (c.status == 200)
            server.SetGenerateResponse("Rechnung\nrechnung_2024.pdf\n01.02.2024\nKurz");
        else
            server.SetGenerateAnswer(c.status, "kaputt");
        if (c.status == 0)
            PointAiClientAt(ClosedLocalPort());
        else
            server.UseInSettings();
        const QByteArray text = "  Rechnung Nr. 7 über 12 €\n";
        // The status in the name keeps the cases apart in the shared folder: brief-200, brief-500
        // and brief-0 each have their own text.
        CDokumentendatei* document = Add(QString("brief-%1.png").arg(c.status), &text);
        // Has to exist before the analysis starts, or the result would find no target.
        CaptureMessageRecorder recorder;
        document->StartKiAnalysis();
        ASSERT_TRUE(recorder.WaitForCount(WM_KIRESULT, 1, 20000)) << c.what;
        const RecordedMessage message = recorder.Messages(WM_KIRESULT).front();
        ASSERT_TRUE(message.result.has_value());
        EXPECT_EQ(message.result->started, 1) << c.what;
        EXPECT_EQ(message.result->resultPresent, c.answer ? 1 : 0) << c.what;
        EXPECT_EQ(message.result->documentPath, document->GetFullPath());
        // The error text is empty exactly when an answer came, so a receiver can go by either
        // field.
        EXPECT_EQ(message.result->errorText.IsEmpty(), c.answer) << c.what;
        if (c.status != 0) {
            const QList<RecordedRequest> requests = server.GenerateRequests();
            // The expected text below is split in two because the "be" after \xBC would be read as
            // more hex digits. Its closing quote shows that the line end after the euro sign was
            // trimmed.
            ASSERT_EQ(requests.size(), 1);
            // The text goes trimmed, JSON-escaped.
            EXPECT_TRUE(requests.front().body.contains("Rechnung Nr. 7 \xC3\xBC"
                                                       "ber 12 \xE2\x82\xAC\""))
                << c.what;
            // wParam 1 announces the request and 0 its end. The pair is also complete after the
            // 500, so the status does not stay up when the server fails.
            const QList<RecordedMessage> status = recorder.Messages(WM_KISTATUS);
            ASSERT_EQ(status.size(), 2) << c.what;
            EXPECT_EQ(status[0].wParam, 1u);
            EXPECT_EQ(status[1].wParam, 0u);
        }
        if (c.answer) {
            EXPECT_EQ(message.result->resultText, CString("Rechnung\nrechnung_2024.pdf\n01.02.2024\nKurz"));
        }
        // The one-document analysis writes no side file.
        EXPECT_FALSE(QFileInfo::exists(Path(QString("brief-%1.ki").arg(c.status))));
    }
}

TEST_F(DocumentAnalysisTest, BlankTextWarnsWithoutRequestAndTwoAnalysesRunAtOnce)
{
    LocalAiServer server;
    server.SetGenerateResponse("Antwort");
    server.UseInSettings();
    const QByteArray blank = " \r\n\t ";
    CDokumentendatei* empty = Add("leer.png", &blank);
    CaptureMessageRecorder recorder;
    {
        ScriptedMessageBoxes boxes;
        empty->StartKiAnalysis();
        // The box is counted right after the call, without processing events: the blank text is
        // noticed before any worker is involved.
        ASSERT_EQ(boxes.Count(), 1);
        EXPECT_TRUE(boxes.Texts().front().startsWith("Kein erkannter Text"));
    }
    const QByteArray one = "eins";
    const QByteArray two = "zwei";
    // Held answers make the overlap certain. If the second analysis waited for the first, its
    // request would not arrive and the wait below would run out.
    server.HoldAnswers();
    Add("a.png", &one)->StartKiAnalysis();
    Add("b.png", &two)->StartKiAnalysis();
    // Both requests are at the server before either is answered.
    EXPECT_TRUE(server.WaitForGenerateRequests(2, 10000));
    server.ReleaseAnswers();
    ASSERT_TRUE(recorder.WaitForCount(WM_KIRESULT, 2, 20000));
    // One request for each of the two texts; the blank document sent none.
    EXPECT_EQ(server.GenerateRequests().size(), 2);
}

TEST_F(DocumentAnalysisTest, AResultForAClosedFrameAndAWorkerThatCannotStart)
{
    LocalAiServer server;
    server.SetGenerateResponse("Antwort");
    server.UseInSettings();
    const QByteArray text = "Text";
    CDokumentendatei* document = Add("c.png", &text);
    {
        // With false the status messages get no window, so the recorder's going away concerns the
        // result alone.
        auto recorder = std::make_unique<CaptureMessageRecorder>(false);
        server.HoldAnswers();
        document->StartKiAnalysis();
        ASSERT_TRUE(server.WaitForGenerateRequests(1, 10000));
        // The order matters: the request is at the server, then the frame goes, and only then is
        // the answer released. So the result cannot be delivered before the target is gone.
        recorder.reset();
        server.ReleaseAnswers();
        // The answer arrives while no frame is there.
        CaptureMessageRecorder::WaitUntil([] { return false; }, 800);
    }
    // The result was freed without a frame; a frame that comes later gets nothing.
    CaptureMessageRecorder later;
    // Running out of time is the expected outcome here, so this line takes the full second.
    EXPECT_FALSE(later.WaitForCount(WM_KIRESULT, 1, 1000));

    // Replaces the starting of the worker with a refusal; the analysis then tells the user in a
    // message box.
    SetKiThreadStarter([](std::function<void()>) { return false; });
    ScriptedMessageBoxes boxes;
    document->StartKiAnalysis();
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_TRUE(boxes.Texts().front().contains("nicht gestartet"));
}

TEST_F(DocumentAnalysisTest, PageGroupWaitsForTextsAndWritesTheSideFileBeforePosting)
{
    LocalAiServer server;
    server.SetGenerateResponse("Gruppe\ngruppe.pdf\n03.04.2024\nÄrger mit ŁódŸ");
    server.UseInSettings();
    // The worker looks for missing texts in steps. With 20 ms a step, the text written after 200
    // ms is found soon.
    SetKiGroupWaitStepMs(20);
    const QByteArray first = "Seite eins";
    const QByteArray blank = "   ";
    CDokumentendatei* top = Add("akte.png", &first);
    Add("akte2.png", &blank, top);
    CDokumentendatei* late = Add("akte3.png", nullptr, top);
    CaptureMessageRecorder recorder;
    // The last page's text comes while the worker waits.
    QTimer::singleShot(200, [&] { WriteFile(Path("akte3.txt"), "Seite drei"); });
    // Started from the last page, yet the result below names the first: the whole group is
    // analysed whichever page is given.
    StartKiGroupAnalysis(*late);
    // This wait also lets the timer above fire, because it needs this thread's event loop. Without
    // it "akte3.txt" would not be written.
    ASSERT_TRUE(recorder.WaitForCount(WM_KIRESULT, 1, 20000));
    const RecordedMessage message = recorder.Messages(WM_KIRESULT).front();
    EXPECT_EQ(message.result->resultPresent, 1);
    EXPECT_EQ(message.result->documentPath, top->GetFullPath());
    const QList<RecordedRequest> requests = server.GenerateRequests();
    ASSERT_EQ(requests.size(), 1);
    // The texts are joined with a line break, in JSON as \r\n. The blank second page adds neither
    // text nor a second break, and the closing quote shows that nothing follows.
    EXPECT_TRUE(requests.front().body.contains("Seite eins\\r\\nSeite drei\""));
    // Characters above U+00FF: UTF-8 with byte-order mark, which the reader decodes.
    const QByteArray bytes = ReadBytes(Path("akte.ki"));
    // The file is read right after the result message, without a wait of its own, so it must be
    // complete before the message is posted.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    CString read;
    ASSERT_TRUE(LoadTextFile(CString(Path("akte.ki")), read, 0, 1));
    EXPECT_TRUE(read.q().contains("Ärger mit ŁódŸ"));

    // A failing server writes no side file; no text at all asks nothing.
    QFile::remove(Path("akte.ki"));
    server.SetGenerateAnswer(500, "");
    StartKiGroupAnalysis(*top);
    // The recorder still holds the first result, so the second run is done when the count reaches
    // 2.
    ASSERT_TRUE(recorder.WaitForCount(WM_KIRESULT, 2, 20000));
    EXPECT_EQ(recorder.Messages(WM_KIRESULT)[1].result->resultPresent, 0);
    EXPECT_FALSE(QFileInfo::exists(Path("akte.ki")));

    CDokumentendatei* mute = Add("stumm.png", nullptr);
    // No text will come for this page, so the worker waits until it gives up; steps of 1 ms keep
    // that short.
    SetKiGroupWaitStepMs(1);
    StartKiGroupAnalysis(*mute);
    ASSERT_TRUE(recorder.WaitForCount(WM_KIRESULT, 3, 20000));
    EXPECT_EQ(recorder.Messages(WM_KIRESULT)[2].result->errorText,
              CString("Für die Dokumentgruppe liegt kein erkannter OCR-Text vor."));
    // The two earlier runs sent one request each. The group without text ends with its error
    // before asking the server.
    EXPECT_EQ(server.GenerateRequests().size(), 2);
}

TEST(KiSideFile, Latin1WhenItFitsElseUtf8WithByteOrderMark)
{
    QTemporaryDir folder(TestEnvironment::TemporaryRoot() + "/ki-XXXXXX");
    const QString latin = folder.filePath("a.ki");
    ASSERT_TRUE(WriteKiSideFile(CString(latin), CString("Größe\nzwei")));
    // All characters fit in one byte: ö is F6 and ß is DF. The line feed is written as CR LF. The
    // literal is split because the "e" would otherwise belong to the hex escape.
    EXPECT_EQ(ReadBytes(latin), QByteArray("Gr\xF6\xDF"
                                           "e\r\nzwei"));
    CString read;
    ASSERT_TRUE(LoadTextFile(CString(latin), read, 0, 1));
    EXPECT_TRUE(read.q().startsWith("Größe"));
    // A missing folder is not created; the write reports false.
    EXPECT_FALSE(WriteKiSideFile(CString(folder.filePath("fehlt/b.ki")), CString("x")));
}

} // namespace
