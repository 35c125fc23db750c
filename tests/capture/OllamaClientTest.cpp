/*
 * Checks how the client lists the models installed in Ollama, by running it against small servers
 * on the local machine. A typical test points the saved address at its own server or at a closed
 * port, calls the client, then compares names and error text. Many outputs are filled with "alt"
 * beforehand, so a value that is merely left untouched fails.
 */
#include "capture/OllamaClient.h"
#include "options/AppProfile.h"
#include "options/OllamaModelListHook.h"
#include "tests/capture/LocalAiServer.h"

#include <gtest/gtest.h>

namespace {

QStringList Names(const CStringArray& names)
{
    QStringList list;
    for (const CString& name : names)
        list.append(name.q());
    return list;
}

} // namespace

TEST(OllamaListModels, ListsTheServersModelsInTheirOrder)
{
    LocalAiServer server;
    server.UseInSettings();
    struct Case
    {
        QStringList installed;
        QStringList expected;
    };
    // An empty server list is a success with no names, an empty name is dropped without ending the
    // list, and "größe:1b" shows that names outside ASCII survive.
    const Case cases[] = {
        {{"qwen3:8b", "llama3.2:latest", "gemma3:4b"}, {"qwen3:8b", "llama3.2:latest", "gemma3:4b"}},
        {{}, {}},
        {{"mistral:7b", "", "größe:1b"}, {"mistral:7b", "größe:1b"}},
    };
    for (const Case& testCase : cases) {
        server.SetModels(testCase.installed);
        CStringArray names;
        names.Add("alt");
        CString error = "alt";
        EXPECT_TRUE(OllamaListModels(names, error)) << testCase.installed.join(",").toStdString();
        EXPECT_EQ(Names(names), testCase.expected);
        EXPECT_TRUE(error.IsEmpty());
    }
}

TEST(OllamaListModels, ClosedPortGivesTheNoConnectionText)
{
    const int port = ClosedLocalPort();
    PointAiClientAt(port);
    CStringArray names;
    names.Add("alt");
    CString error;
    EXPECT_FALSE(OllamaListModels(names, error));
    // A failed query has to empty the list too, so the old entry may not remain.
    EXPECT_TRUE(names.IsEmpty());
    EXPECT_EQ(error.q(),
              QString("Keine Verbindung zu Ollama (127.0.0.1:%1). Läuft der Ollama-Dienst?").arg(port));
}

TEST(OllamaListModels, AnotherStatusNamesIt)
{
    LocalAiServer server;
    server.UseInSettings();
    // The server's own text "kaputt" is not passed on here; the message carries only the status.
    server.SetAnswer(500, R"({"error":"kaputt"})");
    CStringArray names;
    CString error;
    EXPECT_FALSE(OllamaListModels(names, error));
    EXPECT_EQ(error.q(), "Ollama-Abfrage fehlgeschlagen (HTTP 500).");
    EXPECT_TRUE(names.IsEmpty());
}

TEST(OllamaListModels, NamesAreFoundInTheRawAnswer)
{
    LocalAiServer server;
    server.UseInSettings();
    struct Case
    {
        const char* body;
        QStringList expected;
    };
    // In the last body the name ends at the first quote, even an escaped one: from c\"d only c and
    // the backslash remain. Switching to a full JSON reader would change these results.
    const Case cases[] = {
        {R"({"models":[]})", {}},
        // Each key counts wherever it stands, escapes stay as they are.
        {R"({"models":[{"name":"a:1"},{"name":""},{"x":{"name":"b\u00e4"}}]})", {"a:1", R"(b\u00e4)"}},
        {R"({"models":[{"name":"c\"d"}]})", {"c\\"}},
    };
    for (const Case& testCase : cases) {
        server.SetAnswer(200, testCase.body);
        CStringArray names;
        names.Add("alt");
        CString error = "alt";
        EXPECT_TRUE(OllamaListModels(names, error)) << testCase.body;
        EXPECT_EQ(Names(names), testCase.expected) << testCase.body;
        EXPECT_TRUE(error.IsEmpty());
    }
}

TEST(OllamaListModels, AnswerThatIsNoModelListOrTooLargeOrNoneAtAllSaysSo)
{
    using Behaviour = RawLocalServer::Behaviour;
    // No Content-Length is stated, so the body ends when the connection closes and any body below
    // fits.
    const QByteArray ok = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n";
    const QString noList =
        "Die Antwort auf die Modellabfrage ist keine Modellliste von Ollama (kein JSON mit "
        "\"models\"). Läuft unter 127.0.0.1:%1 ein anderer Dienst?";
    struct Case
    {
        Behaviour behaviour;
        QByteArray body;
        qint64 bodyBytes;
        QString expected;
    };
    // A body with names but no "models" array is refused as a whole: the entry "e" is complete,
    // yet it is not returned. The oversized case asks for 1 << 30 = 1073741824 bytes, far over 4
    // MB.
    const Case cases[] = {
        {Behaviour::answers, "<html>kein Ollama</html>", 0, noList},
        {Behaviour::answers, "", 0, noList},
        {Behaviour::answers, R"([{"name":"a:1"}])", 0, noList},
        {Behaviour::answers, R"({"models":{"name":"a:1"}})", 0, noList},
        {Behaviour::answers, R"({"name":"e"},{"name":"abgebrochen)", 0, noList},
        {Behaviour::answers,
         {},
         qint64(1) << 30,
         "Die Antwort von Ollama (127.0.0.1:%1) ist größer als 4 MB und wurde verworfen."},
        {Behaviour::closes,
         {},
         0,
         "Ollama (127.0.0.1:%1) antwortet nicht: Die Verbindung wurde angenommen, aber keine Antwort "
         "gesendet."},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.body.toStdString());
        RawLocalServer server(testCase.behaviour, ok, testCase.body, testCase.bodyBytes);
        server.UseInSettings();
        CStringArray names;
        names.Add("alt");
        CString error;
        EXPECT_FALSE(OllamaListModels(names, error));
        EXPECT_TRUE(names.IsEmpty());
        // The port is known only once this case's server exists, so %1 is filled in here.
        EXPECT_EQ(error.q(), testCase.expected.arg(server.Port()));
    }
}

TEST(OllamaListModels, WithoutSettingsAsksTheDefaultAddress)
{
    // An empty host and port 0 count as not set; only the resulting address is checked, no list is
    // requested.
    WriteProfileString("COptions", "OllamaHost", "");
    WriteProfileInt("COptions", "OllamaPort", 0);
    EXPECT_EQ(OllamaServerAddress().q(), "127.0.0.1:11434");
}

TEST(OllamaListModels, ReachesTheSettingsDialogThroughItsHook)
{
    LocalAiServer server;
    server.UseInSettings();
    server.SetModels({"qwen3:8b"});
    CStringArray names;
    CString error;
    // The test installs no hook itself, so it relies on one being set already.
    EXPECT_TRUE(RunOllamaListModels(names, error));
    EXPECT_EQ(Names(names), QStringList{"qwen3:8b"});
    EXPECT_EQ(server.RequestCount(), 1);
}
