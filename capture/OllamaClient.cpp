#include "capture/OllamaClient.h"

#include "options/AppProfile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <curl/curl.h>
#include <memory>
#include <mutex>

namespace {

const char* const settingsSection = "COptions";
const char* const defaultHost = "127.0.0.1";
const int defaultPort = 11434;
const long resolveAndConnectTimeoutMs = 2000;
const long modelListTimeoutMs = 3000;

struct ServerAddress
{
    QString host;
    int port = defaultPort;
};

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

void EnsureCurlInitialised()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t AppendToAnswer(char* data, size_t size, size_t count, void* answer)
{
    static_cast<QByteArray*>(answer)->append(data, static_cast<qsizetype>(size * count));
    return size * count;
}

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

bool OllamaHttpRequest(const char* method, const char* path, const std::optional<QByteArray>& body,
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
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QByteArray urlText = url.toEncoded();

    EnsureCurlInitialised();
    std::unique_ptr<CURL, CurlDeleter> handle(curl_easy_init());
    if (!handle)
        return false;
    CURL* curl = handle.get();
    curl_easy_setopt(curl, CURLOPT_URL, urlText.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http");
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "VELK/1.0");
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, resolveAndConnectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendToAnswer);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);

    std::unique_ptr<curl_slist, HeaderListDeleter> headers;
    if (body) {
        headers.reset(curl_slist_append(nullptr, "Content-Type: application/json"));
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body->constData());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
    } else if (qstrcmp(method, "GET") == 0) {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    }

    const CURLcode result = curl_easy_perform(curl);
    long code = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
    if (code <= 0)
        return false;
    status = static_cast<unsigned long>(code);
    // An answer whose body broke off keeps its status and the part of the body that arrived.
    (void)result;
    return true;
}

bool OllamaListModels(CStringArray& names, CString& error)
{
    names.RemoveAll();
    error.Empty();

    unsigned long status = 0;
    QByteArray answer;
    if (!OllamaHttpRequest("GET", "/api/tags", std::nullopt, modelListTimeoutMs, status, answer)) {
        error = OllamaNoConnectionText();
        return false;
    }
    if (status != 200) {
        error.Format("Ollama-Abfrage fehlgeschlagen (HTTP %lu).", status);
        return false;
    }

    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(answer, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        error = "Die Antwort von Ollama auf die Modellabfrage ist nicht lesbar.";
        return false;
    }
    const QJsonArray models = document.object().value("models").toArray();
    for (const QJsonValue& model : models) {
        const QString name = model.toObject().value("name").toString();
        if (!name.isEmpty())
            names.Add(CString(name));
    }
    return true;
}
