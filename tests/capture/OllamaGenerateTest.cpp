/*
 * Checks the client's text requests to Ollama, both document analysis and free questions, from the
 * bytes sent to the answer, error text and status messages that come back. One kind of local
 * server records requests and gives prepared answers, another misbehaves at the connection level.
 * A recorder collects the messages the client posts; these may arrive after the call that caused
 * them, so the tests wait for them by count. The request time limit is not tied to a server, so a
 * test that shortens it has to set it back to 0.
 */
#include "capture/CaptureMessages.h"
#include "capture/KiDocumentSystemPrompt.h"
#include "capture/OllamaClient.h"
#include "tests/capture/CaptureMessageRecorder.h"
#include "tests/capture/LocalAiServer.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Reads without text translation, so line ends are compared as stored. A file that can't be opened
// is reported and yields an empty array; ASSERT can't be used in a function that returns a value.
QByteArray Fixture(const QString& name)
{
    QFile file(TestEnvironment::DataFolder() + "/" + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

struct Outcome
{
    bool ok = false;
    CString answer;
    CString error;
};

// Both texts start as "alt", so an expected empty answer or error proves that the client cleared
// it. All state is local, so two threads can each collect their own outcome.
Outcome Analyse(const CString& text, const CString& model = "qwen3:8b")
{
    Outcome outcome;
    outcome.answer = "alt";
    outcome.error = "alt";
    outcome.ok = OllamaAnalyseDocument(text, model, outcome.answer, outcome.error);
    return outcome;
}

} // namespace

TEST(KiDocumentSystemPrompt, IsTheFixedAnswerFormatByteForByte)
{
    EXPECT_EQ(KiDocumentSystemPrompt(), Fixture("ki-document-system-prompt.txt"));
    // A wanted change to the prompt needs the fixture and this byte count changed together.
    EXPECT_EQ(KiDocumentSystemPrompt().size(), 1012);
}

TEST(OllamaGenerate, DocumentAndTemplateRequestsAreSentByteForByte)
{
    LocalAiServer server;
    server.UseInSettings();
    server.SetGenerateResponse("Antwort");
    CString answer;
    CString error;

    ASSERT_TRUE(OllamaAnalyseDocument("  Rechnung Nr. 4711\nBetrag: 12,50 €\r\n ", "", answer, error))
        << error;
    ASSERT_TRUE(OllamaAsk("Fasse \"das\" zusammen:\\ \t\r\n\x01 Größe", " llama3.2:latest ", answer, error))
        << error;

    const QList<RecordedRequest> requests = server.GenerateRequests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].body, Fixture("ollama-document-request-body.json"));
    EXPECT_EQ(requests[1].body,
              QByteArray(R"({"model":"llama3.2:latest","prompt":"Fasse \"das\" zusammen:\\ \t\r\n)"
                         R"(\u0001 Größe","stream":false,"options":{"temperature":0.6,)"
                         R"("num_ctx":4096}})"));
    for (const RecordedRequest& request : requests) {
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.path, "/api/generate");
        EXPECT_EQ(request.Header("User-Agent"), "VELK/1.0");
        EXPECT_EQ(request.Header("Content-Type"), "application/json");
        EXPECT_EQ(request.Header("Content-Length"), QByteArray::number(request.body.size()));
        // Header names ignore case and their order doesn't matter here, so both are evened out
        // first; the exact list then fails on any extra header.
        QList<QByteArray> names = request.HeaderNames();
        for (QByteArray& name : names)
            name = name.toLower();
        std::sort(names.begin(), names.end());
        // No "Expect: 100-continue" (the document body is large enough for libcurl to send it) and no
        // "Accept".
        EXPECT_EQ(names, (QList<QByteArray>{"content-length", "content-type", "host", "user-agent"}));
    }
}

TEST(OllamaGenerate, FailuresGiveTheirTexts)
{
    LocalAiServer server;
    server.UseInSettings();
    struct Case
    {
        int status;
        QByteArray body;
        CString model;
        QString expected;
    };
    // The blank model in the 404 case is reported as the default qwen3:8b, not as the 'x' in the
    // server's text. For status 500 the server's "error" is quoted with its escapes decoded, or
    // only the status is given if that field is absent. Status 200 still fails when the response
    // is blank or not there.
    const Case cases[] = {
        {402, R"({"error":"payment required"})", "gpt-oss:120b-cloud",
         "Das Modell 'gpt-oss:120b-cloud' erfordert eine Ollama-Cloud-Zahlung (HTTP 402). Bitte wählen Sie "
         "in den "
         "Optionen unter 'KI' ein lokales Modell (z. B. 'qwen3:8b' oder 'qwen2.5:latest')."},
        {404, R"({"error":"model 'x' not found"})", " \t ",
         "Das Ollama-Modell 'qwen3:8b' wurde nicht gefunden (HTTP 404). Bitte laden Sie ein installiertes "
         "Modell in "
         "den Optionen unter 'KI'."},
        {500, R"({"error":"Speicher \u00fcberlaufen \"CUDA\""})", "qwen3:8b",
         "Ollama-Fehler (HTTP 500): Speicher überlaufen \"CUDA\""},
        {500, R"({"status":"kaputt"})", "qwen3:8b", "Ollama-Anfrage fehlgeschlagen (HTTP 500)."},
        {503, "", "qwen3:8b", "Ollama-Anfrage fehlgeschlagen (HTTP 503)."},
        {200, LocalAiServer::GenerateBody(" \n\t "), "qwen3:8b", "Ollama hat eine leere Antwort geliefert."},
        {200, R"({"model":"qwen3:8b","done":true})", "qwen3:8b", "Ollama hat eine leere Antwort geliefert."},
    };
    for (const Case& testCase : cases) {
        server.SetGenerateAnswer(testCase.status, testCase.body);
        const Outcome outcome = Analyse("Ein Brief", testCase.model);
        EXPECT_FALSE(outcome.ok) << testCase.status;
        EXPECT_TRUE(outcome.answer.IsEmpty());
        EXPECT_EQ(outcome.error.q(), testCase.expected);
    }
}

TEST(OllamaGenerate, AnswerIsDecodedAndTrimmed)
{
    LocalAiServer server;
    server.UseInSettings();
    server.SetGenerateAnswer(
        200,
        R"({"model":"qwen3:8b","response":"\n  Rechnung \u003cMai\u003e \u0026 Mahnung \ud83d\ude00\r\nZeile 2\t \n","done":true})");
    const Outcome outcome = Analyse("Text");
    EXPECT_TRUE(outcome.ok) << outcome.error;
    EXPECT_EQ(outcome.answer.q(), QString("Rechnung <Mai> & Mahnung \U0001F600\r\nZeile 2"));
    EXPECT_TRUE(outcome.error.IsEmpty());
}

TEST(OllamaGenerate, NoServerGivesTheNoConnectionTextAndASilentOneTheNoAnswerText)
{
    const int port = ClosedLocalPort();
    PointAiClientAt(port);
    Outcome outcome = Analyse("Text");
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.error.q(),
              QString("Keine Verbindung zu Ollama (127.0.0.1:%1). Läuft der Ollama-Dienst?").arg(port));

    // The AI server itself, too slow for the time allowed.
    LocalAiServer server;
    server.UseInSettings();
    server.SetGenerateResponse("zu spät");
    // Hold before the request goes out, otherwise the answer could arrive within the 300 ms.
    server.HoldAnswers();
    SetOllamaGenerateTimeoutMs(300);
    outcome = Analyse("Text");
    // Reset right after the call, so that later tests don't run with 300 ms.
    SetOllamaGenerateTimeoutMs(0);
    server.ReleaseAnswers();
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.error.q(), QString("Ollama (127.0.0.1:%1) antwortet nicht: Die Verbindung wurde "
                                         "angenommen, aber keine Antwort gesendet.")
                                     .arg(server.Port()));
    EXPECT_TRUE(outcome.answer.IsEmpty());
}

TEST(OllamaGenerate, AnswersThatAreNoTextOrTooLargeOrNoneAtAllAreNotTaken)
{
    using Behaviour = RawLocalServer::Behaviour;
    // The blank line that ends the head is left out because one case still adds a Content-Length;
    // each answering case appends it.
    const QByteArray ok = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n";
    const QString noAnswer = "Ollama (127.0.0.1:%1) antwortet nicht: Die Verbindung wurde angenommen, aber "
                             "keine Antwort gesendet.";
    const QString tooLarge = "Die Antwort von Ollama (127.0.0.1:%1) ist größer als 4 MB und wurde verworfen.";
    const QString noText = "Ollama hat keine Textantwort geliefert: \"response\" ist kein Text.";
    const qint64 oneGiB = qint64(1) << 30;
    struct Case
    {
        const char* name;
        Behaviour behaviour;
        QByteArray head;
        QByteArray body;
        qint64 bodyBytes;
        QString expected;
    };
    // The size limit has to work both when the length is announced and when it only shows while
    // reading. A number, null or object as response gets its own text, while a page that isn't
    // JSON counts as an empty answer.
    const Case cases[] = {
        {"nimmt an, schweigt", Behaviour::silent, {}, {}, 0, noAnswer},
        {"schließt ohne Antwort", Behaviour::closes, {}, {}, 0, noAnswer},
        {"1 GiB ohne Länge", Behaviour::answers, ok + "\r\n", {}, oneGiB, tooLarge},
        {"1 GiB angekündigt",
         Behaviour::answers,
         ok + "Content-Length: 1073741824\r\n\r\n",
         {},
         oneGiB,
         tooLarge},
        {"eine Zahl", Behaviour::answers, ok + "\r\n", R"({"response":42,"model":"qwen3:8b","done":true})", 0,
         noText},
        {"null", Behaviour::answers, ok + "\r\n", R"({"response": null,"done_reason":"stop"})", 0, noText},
        {"ein Objekt", Behaviour::answers, ok + "\r\n", R"({"response":{"text":"Hallo"}})", 0, noText},
        {"kein JSON", Behaviour::answers, ok + "\r\n", "<html>kein Ollama</html>", 0,
         "Ollama hat eine leere Antwort geliefert."},
    };
    // Keeps the silent case short. The loop uses only EXPECT, which doesn't leave the function, so
    // the reset after it is reached; a failing ASSERT there would leave 300 ms set for later
    // tests.
    SetOllamaGenerateTimeoutMs(300);
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        RawLocalServer server(testCase.behaviour, testCase.head, testCase.body, testCase.bodyBytes);
        server.UseInSettings();
        const Outcome outcome = Analyse("Ein Brief");
        EXPECT_FALSE(outcome.ok);
        EXPECT_TRUE(outcome.answer.IsEmpty());
        // Texts without %1 are compared as they are, since arg() warns when it finds no place
        // marker.
        EXPECT_EQ(outcome.error.q(), testCase.expected.contains("%1") ? testCase.expected.arg(server.Port())
                                                                      : testCase.expected);
        // The client stopped reading long before the server's gigabyte.
        EXPECT_LT(server.BodyBytesSent(), qint64(64) << 20);
    }
    SetOllamaGenerateTimeoutMs(0);
}

TEST(OllamaGenerate, AnswerUpToTheLimitIsTaken)
{
    LocalAiServer server;
    server.UseInSettings();
    // The envelope is the body around an empty text. Each 'a' takes one byte and needs no escape,
    // so filling the rest brings the body to exactly ollamaMaxAnswerBytes.
    const QByteArray envelope = LocalAiServer::GenerateBody("");
    const QString text(int(ollamaMaxAnswerBytes - envelope.size()), QChar('a'));
    server.SetGenerateResponse(text);
    const Outcome outcome = Analyse("Ein Brief");
    EXPECT_TRUE(outcome.ok) << outcome.error.q().toStdString();
    EXPECT_EQ(outcome.answer.GetLength(), text.size());
}

TEST(OllamaGenerate, BlankPromptSendsAndPostsNothing)
{
    LocalAiServer server;
    server.UseInSettings();
    CaptureMessageRecorder recorder;
    for (const CString& blank : {CString(""), CString(" \r\n\t \n")}) {
        const Outcome outcome = Analyse(blank);
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(outcome.error.q(), "Kein Text für die KI-Analyse vorhanden.");
        EXPECT_TRUE(outcome.answer.IsEmpty());
    }
    // The condition is never true, so this waits the full 100 ms and gives a wrongly posted
    // message time to arrive.
    CaptureMessageRecorder::WaitUntil([] { return false; }, 100);
    EXPECT_EQ(server.RequestCount(), 0);
    EXPECT_TRUE(recorder.AllMessages().isEmpty());
}

TEST(OllamaGenerate, StatusIsShownAndHiddenPerRequest)
{
    LocalAiServer server;
    server.UseInSettings();
    server.SetGenerateResponse("Antwort");
    CaptureMessageRecorder recorder;

    // Two requests at once: both shown before either ends.
    server.HoldAnswers();
    // Each thread writes only its own outcome, and both are read only after join().
    Outcome first;
    Outcome second;
    std::thread one([&] { first = Analyse("Erster Brief", " "); });
    std::thread two([&] { second = Analyse("Zweiter Brief", "gemma3:4b"); });
    ASSERT_TRUE(server.WaitForGenerateRequests(2, 10000));
    // The answers are still held, so neither request can have ended and both messages must be the
    // showing kind, with wParam 1.
    ASSERT_TRUE(recorder.WaitForCount(WM_KISTATUS, 2, 5000));
    for (const RecordedMessage& message : recorder.Messages(WM_KISTATUS))
        EXPECT_EQ(message.wParam, 1u);
    server.ReleaseAnswers();
    one.join();
    two.join();
    EXPECT_TRUE(first.ok && second.ok);
    ASSERT_TRUE(recorder.WaitForCount(WM_KISTATUS, 4, 5000));

    QStringList shown;
    int hidden = 0;
    for (const RecordedMessage& message : recorder.Messages(WM_KISTATUS)) {
        if (message.wParam == 1) {
            ASSERT_TRUE(message.text);
            shown.append(message.text->q());
        } else {
            EXPECT_FALSE(message.text);
            EXPECT_EQ(message.lParam, 0);
            ++hidden;
        }
    }
    // The threads can post in either order, so the texts are sorted. The blank model of the first
    // request appears as qwen3:8b.
    shown.sort();
    EXPECT_EQ(shown,
              (QStringList{"Ollama KI-Analyse läuft...\nModell: gemma3:4b\nAnfrage wird verarbeitet...",
                           "Ollama KI-Analyse läuft...\nModell: qwen3:8b\nAnfrage wird verarbeitet..."}));
    EXPECT_EQ(hidden, 2);

    // A failed request hides the status as well.
    server.SetGenerateAnswer(500, "");
    EXPECT_FALSE(Analyse("Dritter Brief").ok);
    // The 4 messages so far plus one show and one hide give 6, and the hide must come last.
    ASSERT_TRUE(recorder.WaitForCount(WM_KISTATUS, 6, 5000));
    EXPECT_EQ(recorder.Messages(WM_KISTATUS).last().wParam, 0u);
}

TEST(OllamaGenerate, WithoutNotifyWindowWorksAndPostsNothing)
{
    LocalAiServer server;
    server.UseInSettings();
    server.SetGenerateResponse("Antwort");
    CaptureMessageRecorder recorder(false);
    const Outcome outcome = Analyse("Text");
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.answer.q(), "Antwort");
    // Waits the whole 100 ms again, since a stray message could come after the call has returned.
    CaptureMessageRecorder::WaitUntil([] { return false; }, 100);
    EXPECT_TRUE(recorder.AllMessages().isEmpty());
}
