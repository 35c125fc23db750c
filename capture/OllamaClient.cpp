/*
 * Talks to the AI server in blocking HTTP exchanges through libcurl. Listing models and generating
 * text both go through OllamaHttpRequest, which reads the address settings, collects the body
 * under a size limit and sorts the result into an OllamaExchange value. Its callers turn that
 * value, the HTTP status and the body into either a result or a German error text. The notify
 * window and the generation time limit are shared by all threads and therefore atomic; everything
 * else about a request lives on the stack of its call.
 */
#include "capture/OllamaClient.h"

#include "capture/CaptureMessageReceiver.h"
#include "capture/CaptureMessages.h"
#include "capture/KiDocumentSystemPrompt.h"
#include "capture/OllamaJson.h"
#include "files/CScopeGuard.h"
#include "options/AppProfile.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QUrl>
#include <atomic>
#include <curl/curl.h>
#include <memory>
#include <mutex>

namespace {

const char* const settingsSection = "COptions";
const char* const defaultHost = "127.0.0.1";
const int defaultPort = 11434;
// Counts within the time limit of the whole request: a server that cannot be reached is given up
// after 2 seconds, even where a generation may take 120.
const long resolveAndConnectTimeoutMs = 2000;
const long modelListTimeoutMs = 3000;

struct ServerAddress
{
    QString host;
    int port = defaultPort;
};

// A blank host and an unusable port each fall back on their own, so one bad setting does not
// discard the other. Ports 0, -1 and 70000 all become 11434, while the configured host is kept.
ServerAddress ReadServerAddress()
{
    ServerAddress address;
    address.host = GetProfileString(settingsSection, "OllamaHost", defaultHost).q().trimmed();
    if (address.host.isEmpty())
        address.host = defaultHost;
    const int port = static_cast<int>(GetProfileInt(settingsSection, "OllamaPort", defaultPort));
    address.port = port > 0 && port <= 65535 ? port : defaultPort;
    return address;
}

// Must run before the first handle is made. Requests may start on several threads at once;
// call_once lets one of them initialise libcurl and holds the others until that is done.
void EnsureCurlInitialised()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Where the answer body goes while it arrives, and whether the exchange got as far as the server.
struct Exchange
{
    // Belongs to the caller of OllamaHttpRequest, which empties it before the transfer, so its
    // size is the number of body bytes received so far.
    QByteArray* answer = nullptr;
    bool connected = false;
    bool tooLarge = false;
};

// libcurl calls this for each piece of the body. The room left is compared before anything is
// appended, so the answer never grows past the limit: with 4194000 of 4194304 bytes stored, a
// piece of 304 still fits and one of 305 ends the transfer.
size_t AppendToAnswer(char* data, size_t size, size_t count, void* target)
{
    auto* exchange = static_cast<Exchange*>(target);
    const size_t bytes = size * count;
    if (bytes > static_cast<size_t>(ollamaMaxAnswerBytes - exchange->answer->size())) {
        // Anything but the number of bytes given ends the transfer.
        exchange->tooLarge = true;
        return 0;
    }
    exchange->answer->append(data, static_cast<qsizetype>(bytes));
    return bytes;
}

// Called once the connection stands, just before the request goes out.
int NoteConnected(void* target, char*, char*, int, int)
{
    static_cast<Exchange*>(target)->connected = true;
    return CURL_PREREQFUNC_OK;
}

// For outcomes other than "answered", which both callers handle before they come here; the default
// branch thus stands for "unreachable".
CString ExchangeFailureText(OllamaExchange outcome)
{
    switch (outcome) {
    case OllamaExchange::noAnswer:
        return OllamaNoAnswerText();
    case OllamaExchange::tooLarge:
        return OllamaAnswerTooLargeText();
    default:
        return OllamaNoConnectionText();
    }
}

std::atomic<CaptureMessageReceiver*> g_notifyWindow{nullptr};
std::atomic<long> g_generateTimeoutMs{ollamaGenerateTimeoutMs};

// Posted from whichever thread runs the request. The pointer is loaded once, so the window that
// was checked is also the one that gets the message, even if another thread replaces it in
// between.
void PostStatusShown(const CString& model)
{
    CaptureMessageReceiver* window = g_notifyWindow.load();
    if (!IsCaptureWindow(window))
        return;
    auto text = std::make_unique<CString>();
    text->Format("Ollama KI-Analyse läuft...\nModell: %s\nAnfrage wird verarbeitet...", model);
    PostCaptureMessage(window,
                       std::make_unique<CRecordMessageEvent<CString>>(WM_KISTATUS, 1, std::move(text)));
}

void PostStatusHidden()
{
    PostCaptureMessage(g_notifyWindow.load(), WM_KISTATUS, 0, 0);
}

// Only the value is escaped. The name goes in as it stands and must need no escaping, as the fixed
// names used by GenerateBody do: "model" with qwen3:8b gives "model":"qwen3:8b".
QByteArray JsonStringMember(const char* name, const QByteArray& utf8)
{
    return QByteArray("\"") + name + "\":\"" + JsonEscape(utf8) + '"';
}

QByteArray GenerateBody(const CString& model, const CString& prompt, const std::optional<QByteArray>& system)
{
    QByteArray body = "{" + JsonStringMember("model", OllamaWideToUtf8(model)) + ',' +
                      JsonStringMember("prompt", OllamaWideToUtf8(prompt));
    if (system && !system->isEmpty())
        body += ',' + JsonStringMember("system", *system);
    // Without "stream":false the server would send the text in many small JSON objects, and the
    // search for "response" in OllamaGenerate would find just the first piece.
    body += ",\"stream\":false,\"options\":{\"temperature\":0.6,\"num_ctx\":4096}}";
    return body;
}

// For 402 and 404 the user is told what to change in the options, and the server's own text is
// left out. Other statuses show the server's "error" member if it has one: 500 with {"error":"x"}
// becomes "Ollama-Fehler (HTTP 500): x".
CString GenerateFailureText(unsigned long status, const QByteArray& answer, const CString& model)
{
    CString error;
    switch (status) {
    case 402:
        error.Format(
            "Das Modell '%s' erfordert eine Ollama-Cloud-Zahlung (HTTP 402). Bitte wählen Sie in den "
            "Optionen unter 'KI' ein lokales Modell (z. B. 'qwen3:8b' oder 'qwen2.5:latest').",
            model);
        return error;
    case 404:
        error.Format(
            "Das Ollama-Modell '%s' wurde nicht gefunden (HTTP 404). Bitte laden Sie ein installiertes "
            "Modell in den Optionen unter 'KI'.",
            model);
        return error;
    default:
        break;
    }
    const QByteArray serverError = JsonGetString(answer, "error");
    if (!serverError.isEmpty())
        error.Format("Ollama-Fehler (HTTP %lu): %s", status, OllamaUtf8ToWide(serverError));
    else
        error.Format("Ollama-Anfrage fehlgeschlagen (HTTP %lu).", status);
    return error;
}

// The model list as the server sends it: a JSON object whose "models" is an array.
bool IsModelList(const QByteArray& answer)
{
    // The whole answer is parsed, although the names are later found by search. {"models":[]}
    // passes and means a server without models; {"models":null} does not.
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(answer, &parseError);
    return parseError.error == QJsonParseError::NoError && document.isObject() &&
           document.object().value("models").isArray();
}

// Lets unique_ptr close the handle on every return path of OllamaHttpRequest.
struct CurlDeleter
{
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};

struct HeaderListDeleter
{
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

} // namespace

CString OllamaServerAddress()
{
    const ServerAddress address = ReadServerAddress();
    return address.host + ":" + QString::number(address.port);
}

CString OllamaNoConnectionText()
{
    return CString("Keine Verbindung zu Ollama (") + OllamaServerAddress() + "). Läuft der Ollama-Dienst?";
}

CString OllamaNoAnswerText()
{
    return CString("Ollama (") + OllamaServerAddress() +
           ") antwortet nicht: Die Verbindung wurde angenommen, aber keine Antwort gesendet.";
}

CString OllamaAnswerTooLargeText()
{
    CString text;
    // The limit is a qsizetype, wider than the int that "%d" reads on 64-bit systems, hence the
    // cast; 4194304 / 1048576 gives 4.
    text.Format("Die Antwort von Ollama (%s) ist größer als %d MB und wurde verworfen.",
                OllamaServerAddress(), static_cast<int>(ollamaMaxAnswerBytes / (1024 * 1024)));
    return text;
}

// The status is set only together with "answered" and stays 0 for the other outcomes. Whether a
// status such as 404 is a failure is left to the caller.
OllamaExchange OllamaHttpRequest(const char* method, const char* path, const std::optional<QByteArray>& body,
                                 long timeoutMs, unsigned long& status, QByteArray& answer)
{
    status = 0;
    answer.clear();

    // The host comes from the settings: built through QUrl, so that it can only ever name a host.
    const ServerAddress address = ReadServerAddress();
    QUrl url;
    url.setScheme("http");
    url.setHost(address.host, QUrl::StrictMode);
    url.setPort(address.port);
    url.setPath(QString::fromUtf8(path));
    // StrictMode leaves the host empty when the setting holds characters no host may have. The
    // caller then reports a missing connection, with the configured address in the text.
    if (!url.isValid() || url.host().isEmpty())
        return OllamaExchange::unreachable;
    const QByteArray urlText = url.toEncoded();

    EnsureCurlInitialised();
    std::unique_ptr<CURL, CurlDeleter> handle(curl_easy_init());
    if (!handle)
        return OllamaExchange::unreachable;
    CURL* curl = handle.get();
    curl_easy_setopt(curl, CURLOPT_URL, urlText.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http");
    // Keeps proxy variables of the environment, such as http_proxy, from sending requests for the
    // local server elsewhere.
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
    // Requests run on worker threads, where libcurl must not use signals for its time-outs.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "VELK/1.0");
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, resolveAndConnectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    // Replaces only the method's name in the request line; how the request is built is decided
    // below by CURLOPT_POSTFIELDS or CURLOPT_HTTPGET.
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method);
    Exchange exchange{&answer};
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendToAnswer);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &exchange);
    curl_easy_setopt(curl, CURLOPT_PREREQFUNCTION, NoteConnected);
    curl_easy_setopt(curl, CURLOPT_PREREQDATA, &exchange);
    // An answer that announces its length is refused before its body is read.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(ollamaMaxAnswerBytes));

    // The server gets no header but the content type: libcurl's own "Accept" and its "Expect:
    // 100-continue" for larger bodies are taken out (the second would cost a second's wait per request).
    std::unique_ptr<curl_slist, HeaderListDeleter> headers(curl_slist_append(nullptr, "Accept:"));
    if (!headers)
        return OllamaExchange::unreachable;
    if (body) {
        // Appending keeps the list's head; a failed append leaves the list as it was.
        if (!curl_slist_append(headers.get(), "Expect:") ||
            !curl_slist_append(headers.get(), "Content-Type: application/json"))
            return OllamaExchange::unreachable;
        // libcurl keeps the pointer and does not copy the bytes, so the body must stay unchanged
        // until the transfer is over. The explicit size spares it from looking for a terminating
        // zero.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body->constData());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
    } else if (qstrcmp(method, "GET") == 0) {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    }
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());

    const CURLcode result = curl_easy_perform(curl);
    long code = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
    // There are two ways to be too large: the announced length gives CURLE_FILESIZE_EXCEEDED,
    // while a body without one is stopped by AppendToAnswer, which libcurl reports as a mere write
    // error. The flag tells that case apart.
    if (exchange.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        answer.clear();
        answer.squeeze();
        return OllamaExchange::tooLarge;
    }
    // Without a status no HTTP answer came. NoteConnected having run then separates a silent
    // server from one that was never reached.
    if (code <= 0)
        return exchange.connected ? OllamaExchange::noAnswer : OllamaExchange::unreachable;
    status = static_cast<unsigned long>(code);
    // An answer whose body broke off keeps its status and the part of the body that arrived.
    return OllamaExchange::answered;
}

bool OllamaListModels(CStringArray& names, CString& error)
{
    names.RemoveAll();
    error.Empty();

    unsigned long status = 0;
    QByteArray answer;
    const OllamaExchange outcome =
        OllamaHttpRequest("GET", "/api/tags", std::nullopt, modelListTimeoutMs, status, answer);
    if (outcome != OllamaExchange::answered) {
        error = ExchangeFailureText(outcome);
        return false;
    }
    if (status != 200) {
        error.Format("Ollama-Abfrage fehlgeschlagen (HTTP %lu).", status);
        return false;
    }
    // Only the server's model list counts: anything else (another service on the port, a page that
    // broke off) would otherwise pass for a server without models.
    if (!IsModelList(answer)) {
        error.Format("Die Antwort auf die Modellabfrage ist keine Modellliste von Ollama (kein JSON mit "
                     "\"models\"). Läuft unter %s ein anderer Dienst?",
                     OllamaServerAddress());
        return false;
    }

    // The names are found by search in the raw answer, as the server writes them: every text behind
    // "name":" up to the next quotation mark, taken without decoding escapes.
    static const QByteArray key = QByteArrayLiteral("\"name\":\"");
    qsizetype from = 0;
    while (true) {
        const qsizetype found = answer.indexOf(key, from);
        if (found < 0)
            break;
        // Example: with "name":"qwen3:8b" at position 0 the key takes 8 bytes, so the name starts
        // at 8, its closing quotation mark is at 16 and the search goes on at 17.
        const qsizetype start = found + key.size();
        const qsizetype end = answer.indexOf('"', start);
        if (end < 0)
            break;
        // An empty name is skipped, but the search still moves past it.
        if (end > start)
            names.Add(OllamaUtf8ToWide(answer.mid(start, end - start)));
        from = end + 1;
    }
    return true;
}

bool OllamaGenerate(const CString& prompt, const CString& model, const std::optional<QByteArray>& system,
                    CString& answer, CString& error)
{
    answer.Empty();
    error.Empty();

    CString text = prompt;
    text.Trim();
    if (text.IsEmpty()) {
        error = "Kein Text für die KI-Analyse vorhanden.";
        return false;
    }
    CString modelName = model;
    modelName.Trim();
    if (modelName.IsEmpty())
        modelName = defaultOllamaModel;

    PostStatusShown(modelName);
    // Declared after the status is shown, so every return from here on hides it again, while a
    // refused blank prompt shows nothing at all.
    CScopeGuard hideStatus([] { PostStatusHidden(); });

    unsigned long status = 0;
    QByteArray reply;
    const OllamaExchange outcome =
        OllamaHttpRequest("POST", "/api/generate", GenerateBody(modelName, text, system),
                          g_generateTimeoutMs.load(), status, reply);
    if (outcome != OllamaExchange::answered) {
        error = ExchangeFailureText(outcome);
        return false;
    }
    if (status != 200) {
        error = GenerateFailureText(status, reply, modelName);
        return false;
    }
    // Catches values such as null or a number. A missing "response" passes here, gives an empty
    // string below and is reported as an empty answer.
    if (JsonGetMemberKind(reply, "response") == JsonMemberKind::other) {
        error = "Ollama hat keine Textantwort geliefert: \"response\" ist kein Text.";
        return false;
    }
    answer = OllamaUtf8ToWide(JsonGetString(reply, "response"));
    answer.Trim();
    if (answer.IsEmpty()) {
        error = "Ollama hat eine leere Antwort geliefert.";
        return false;
    }
    return true;
}

bool OllamaAnalyseDocument(const CString& text, const CString& model, CString& answer, CString& error)
{
    return OllamaGenerate(text, model, KiDocumentSystemPrompt(), answer, error);
}

bool OllamaAsk(const CString& prompt, const CString& model, CString& answer, CString& error)
{
    return OllamaGenerate(prompt, model, std::nullopt, answer, error);
}

void SetOllamaNotifyWindow(CaptureMessageReceiver* window)
{
    // Also affects a request already running: its closing status message goes to the window set at
    // that time.
    g_notifyWindow.exchange(window);
}

CaptureMessageReceiver* GetOllamaNotifyWindow()
{
    return g_notifyWindow.load();
}

void SetOllamaGenerateTimeoutMs(long timeoutMs)
{
    // Read when a generation request starts, so a change leaves a running one alone.
    g_generateTimeoutMs = timeoutMs > 0 ? timeoutMs : ollamaGenerateTimeoutMs;
}

QByteArray OllamaWideToUtf8(const CString& text)
{
    return text.q().toUtf8();
}

// Bytes that are not valid UTF-8 become replacement characters instead of making the conversion
// fail.
CString OllamaUtf8ToWide(const QByteArray& bytes)
{
    return QString::fromUtf8(bytes);
}
