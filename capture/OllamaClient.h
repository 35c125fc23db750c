#pragma once
// The client of the local AI server. Every call is synchronous and opens its own connection; the
// server's host and port are the settings "OllamaHost" and "OllamaPort" of the section "COptions"
// (127.0.0.1 and 11434 when they are not set), read afresh for every request. A call may take
// seconds: the user-interface thread runs it on a worker (the settings dialog's model list does).

#include "platform/CString.h"

#include <QByteArray>
#include <optional>

class CaptureMessageReceiver;

// The default model, used when the model setting is empty or blank.
inline constexpr const char* defaultOllamaModel = "qwen3:8b";
// How long a generation request may take, in ms.
inline constexpr long ollamaGenerateTimeoutMs = 120000;
// The most an answer body may hold, far beyond any model's answer or model list: a server that sends
// more is cut off, and its answer is not taken.
inline constexpr qsizetype ollamaMaxAnswerBytes = 4 * 1024 * 1024;

// The server's address as "host:port".
CString OllamaServerAddress();

// "Keine Verbindung zu Ollama (host:port). Läuft der Ollama-Dienst?"
CString OllamaNoConnectionText();

// "Ollama (host:port) antwortet nicht: ..." for a server that took the connection and sent no answer.
CString OllamaNoAnswerText();
// "Die Antwort von Ollama (host:port) ist zu groß ..." for an answer beyond ollamaMaxAnswerBytes.
CString OllamaAnswerTooLargeText();

enum class OllamaExchange
{
    // An answer arrived, whatever its status (a body that broke off keeps the part that arrived).
    answered,
    // The server could not be reached.
    unreachable,
    // The server took the connection but sent no answer in time, or closed it without one.
    noAnswer,
    // The answer is larger than ollamaMaxAnswerBytes; what arrived is dropped.
    tooLarge
};

// Sends one request (no proxy, plain HTTP) and reads the whole answer.
OllamaExchange OllamaHttpRequest(const char* method, const char* path, const std::optional<QByteArray>& body,
                                 long timeoutMs, unsigned long& status, QByteArray& answer);

// The names of the installed models, in the order the server lists them. Empties both outputs first;
// true also when there is none.
bool OllamaListModels(CStringArray& names, CString& error);

// Asks the server to generate an answer to the prompt with the model (blank: the default model) and
// the system prompt (UTF-8; none or empty: no "system" member). Empties both outputs first; true with
// the answer trimmed, false with a German error text. A blank prompt is refused without asking the
// server. While the request runs, the notify window is told so (WM_KISTATUS, 1 and then 0).
bool OllamaGenerate(const CString& prompt, const CString& model, const std::optional<QByteArray>& system,
                    CString& answer, CString& error);
// A document analysis: the document's text with the built-in document system prompt.
bool OllamaAnalyseDocument(const CString& text, const CString& model, CString& answer, CString& error);
// A question without a system prompt (the prompt templates).
bool OllamaAsk(const CString& prompt, const CString& model, CString& answer, CString& error);

// Any thread: replaces the window told about running generation requests; null: none.
void SetOllamaNotifyWindow(CaptureMessageReceiver* window);
CaptureMessageReceiver* GetOllamaNotifyWindow();
// Tests shorten the generation time-out with it; 0 or less restores ollamaGenerateTimeoutMs.
void SetOllamaGenerateTimeoutMs(long timeoutMs);

QByteArray OllamaWideToUtf8(const CString& text);
CString OllamaUtf8ToWide(const QByteArray& bytes);
