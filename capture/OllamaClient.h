#pragma once
// The client of the local AI server. Every call is synchronous and opens its own connection; the
// server's host and port are the settings "OllamaHost" and "OllamaPort" of the section "COptions"
// (127.0.0.1 and 11434 when they are not set), read afresh for every request.

#include "platform/CString.h"

#include <QByteArray>
#include <optional>

// The server's address as "host:port".
CString OllamaServerAddress();

// "Keine Verbindung zu Ollama (host:port). Läuft der Ollama-Dienst?"
CString OllamaNoConnectionText();

// Sends one request (no proxy, plain HTTP) and reads the whole answer. True when an answer arrived,
// whatever its status; false when the server could not be reached or the exchange failed.
bool OllamaHttpRequest(const char* method, const char* path, const std::optional<QByteArray>& body,
                       long timeoutMs, unsigned long& status, QByteArray& answer);

// The names of the installed models, in the order the server lists them. Empties both outputs first;
// true also when there is none.
bool OllamaListModels(CStringArray& names, CString& error);
