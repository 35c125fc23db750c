/*
 * Runs two kinds of loopback server for tests: one on httplib that plays the AI server, and one on
 * bare sockets that stays silent, hangs up or sends fixed bytes. The constructors return with the
 * port known, and connections are then served on a background thread, except by the silent server,
 * which has none. The test thread changes answers and reads recorded requests while handlers run,
 * so that state is shared under m_mutex, with m_arrived signalling new requests and m_released
 * letting held answers go. A generate request is recorded before it waits, so a test can inspect
 * it while its answer is still held.
 */
#include "tests/capture/LocalAiServer.h"

#include "capture/OllamaHooks.h"
#include "options/AppProfile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <cstring>
#include <httplib.h>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

LocalAiServer::LocalAiServer() : m_server(std::make_unique<httplib::Server>())
{
    // The default answers are set before the thread starts: a request that came earlier would call
    // an empty std::function, which throws.
    SetModels({});
    m_server->Get("/api/tags", [this](const httplib::Request&, httplib::Response& response) {
        ++m_requests;
        std::unique_lock lock(m_mutex);
        // Status and body are read after the wait, so a held "/api/tags" request gets the answer
        // that is set when it is released.
        m_released.wait(lock, [this] { return !m_holding; });
        response.status = m_status;
        response.set_content(m_body.toStdString(), "application/json; charset=utf-8");
    });
    SetGenerateResponse("");
    m_server->Post("/api/generate", [this](const httplib::Request& request, httplib::Response& response) {
        ++m_requests;
        RecordedRequest recorded;
        recorded.method = QByteArray::fromStdString(request.method);
        recorded.path = QByteArray::fromStdString(request.path);
        // The library adds the connection's addresses as headers of its own; they were never sent.
        for (const auto& [name, value] : request.headers) {
            const QByteArray lower = QByteArray::fromStdString(name).toLower();
            if (lower == "local_addr" || lower == "local_port" || lower == "remote_addr" ||
                lower == "remote_port")
                continue;
            recorded.headers.append({QByteArray::fromStdString(name), QByteArray::fromStdString(value)});
        }
        recorded.body = QByteArray::fromStdString(request.body);
        std::unique_lock lock(m_mutex);
        m_generateRequests.append(recorded);
        m_arrived.notify_all();
        // Copied before the wait: a held generate request keeps the answerer that was set when it
        // arrived, even if the test replaces it meanwhile.
        const auto answerer = m_generateAnswerer;
        m_released.wait(lock, [this] { return !m_holding; });
        // The answerer is the test's own code and runs without the lock, so it may call
        // GenerateRequests() or set a new answer without a deadlock.
        lock.unlock();
        const GenerateAnswer answer = answerer(recorded.body);
        response.status = answer.status;
        response.set_content(answer.body.toStdString(), "application/json; charset=utf-8");
    });
    m_port = m_server->bind_to_any_port("127.0.0.1");
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // Waiting here lets a test connect at once, and makes sure that stop() in the destructor meets
    // a server that is running.
    while (!m_server->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LocalAiServer::~LocalAiServer()
{
    // Held handlers have to go first: listening ends only when the running handlers are done, so
    // the join would otherwise wait for them forever.
    ReleaseAnswers();
    m_server->stop();
    m_thread.join();
}

void LocalAiServer::SetModels(const QStringList& names)
{
    QJsonArray models;
    for (const QString& name : names) {
        QJsonObject details{{"format", "gguf"}, {"family", "qwen3"}, {"parameter_size", "8.2B"}};
        // The size lies above 2^32 (4294967296), so a client that keeps it in 32 bits gets a wrong
        // number.
        models.append(QJsonObject{{"name", name},
                                  {"model", name},
                                  {"modified_at", "2026-05-01T10:00:00.000000+02:00"},
                                  {"size", 5225388164LL},
                                  {"digest", "500a1f067a9f"},
                                  {"details", details}});
    }
    SetAnswer(200, QJsonDocument(QJsonObject{{"models", models}}).toJson(QJsonDocument::Compact));
}

void LocalAiServer::SetAnswer(int status, const QByteArray& body)
{
    // Status and body change under one lock, so no handler pairs a new status with an old body.
    std::lock_guard lock(m_mutex);
    m_status = status;
    m_body = body;
}

void LocalAiServer::SetGenerateResponse(const QString& text)
{
    SetGenerateAnswer(200, GenerateBody(text));
}

void LocalAiServer::SetGenerateAnswer(int status, const QByteArray& body)
{
    SetGenerateAnswerer([status, body](const QByteArray&) { return GenerateAnswer{status, body}; });
}

void LocalAiServer::SetGenerateAnswerer(std::function<GenerateAnswer(const QByteArray&)> answerer)
{
    std::lock_guard lock(m_mutex);
    m_generateAnswerer = std::move(answerer);
}

QByteArray LocalAiServer::GenerateBody(const QString& text)
{
    return QJsonDocument(QJsonObject{{"model", "qwen3:8b"},
                                     {"created_at", "2026-05-01T10:00:00.000000Z"},
                                     {"response", text},
                                     {"done", true},
                                     {"done_reason", "stop"}})
        .toJson(QJsonDocument::Compact);
}

QList<RecordedRequest> LocalAiServer::GenerateRequests() const
{
    std::lock_guard lock(m_mutex);
    return m_generateRequests;
}

bool LocalAiServer::WaitForGenerateRequests(int count, int timeoutMs) const
{
    std::unique_lock lock(m_mutex);
    // The count runs from the server's start, not from this call: after two earlier requests,
    // waiting for one more takes a count of 3.
    return m_arrived.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                              [&] { return m_generateRequests.size() >= count; });
}

QByteArray RecordedRequest::Header(const QByteArray& name) const
{
    for (const auto& [headerName, value] : headers) {
        // The first match wins when a header was sent more than once; HeaderNames() lists such a
        // name once for each value.
        if (headerName.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

QList<QByteArray> RecordedRequest::HeaderNames() const
{
    QList<QByteArray> names;
    for (const auto& header : headers)
        names.append(header.first);
    return names;
}

void LocalAiServer::HoldAnswers()
{
    std::lock_guard lock(m_mutex);
    m_holding = true;
}

void LocalAiServer::ReleaseAnswers()
{
    {
        std::lock_guard lock(m_mutex);
        m_holding = false;
    }
    m_released.notify_all();
}

void LocalAiServer::UseInSettings() const
{
    PointAiClientAt(m_port);
}

RawLocalServer::RawLocalServer(Behaviour behaviour, QByteArray head, QByteArray body, qint64 bodyBytes)
    : m_behaviour(behaviour), m_head(std::move(head)), m_body(std::move(body)), m_bodyBytes(bodyBytes)
{
    // Close-on-exec keeps the socket out of programs the tests start, which could otherwise hold
    // the port open after this server is gone.
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free one; getsockname below writes the choice back into the
    // address.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_listener, 8) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("no local socket");
    m_port = ntohs(address.sin_port);
    if (m_behaviour == Behaviour::silent)
        return;
    m_thread = std::thread([this] {
        // Connections are served one after another, the next one waiting in the backlog. The loop
        // ends when accept4 fails, which the destructor's shutdown brings about.
        while (true) {
            const int connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0)
                return;
            Serve(connection);
            ::close(connection);
        }
    });
}

RawLocalServer::~RawLocalServer()
{
    // Wakes the waiting accept.
    ::shutdown(m_listener, SHUT_RDWR);
    // The listener is closed only after the join, since its number could be given to another file
    // while the thread still passes it to accept4.
    if (m_thread.joinable())
        m_thread.join();
    ::close(m_listener);
}

void RawLocalServer::UseInSettings() const
{
    PointAiClientAt(m_port);
}

void RawLocalServer::Serve(int connection)
{
    // The whole request first, so that closing never throws away unread bytes (which would reset the
    // connection before the client reads the answer).
    QByteArray request;
    // Stays -1 until the blank line that ends the head has been found.
    qsizetype expected = -1;
    char buffer[64 * 1024];
    while (expected < 0 || request.size() < expected) {
        const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0)
            return;
        request.append(buffer, got);
        const qsizetype headEnd = request.indexOf("\r\n\r\n");
        if (expected < 0 && headEnd >= 0) {
            qsizetype bodyLength = 0;
            for (const QByteArray& line : request.left(headEnd).split('\n')) {
                // The name with its colon is 15 characters long; trimmed() drops the blank before
                // the number and the '\r' that splitting at '\n' leaves behind.
                if (line.toLower().startsWith("content-length:"))
                    bodyLength = line.mid(15).trimmed().toLongLong();
            }
            // With the head ending at 80 and a Content-Length of 20 the request is complete at 80
            // + 4 + 20 = 104 bytes; without that header it is complete at 84.
            expected = headEnd + 4 + bodyLength;
        }
    }
    if (m_behaviour == Behaviour::closes)
        return;
    const auto sendAll = [&](const char* data, qsizetype size) {
        while (size > 0) {
            // Without MSG_NOSIGNAL a client that has hung up would end the whole test process by
            // SIGPIPE. A send may also take only part of the data, hence the loop.
            const ssize_t put = ::send(connection, data, static_cast<size_t>(size), MSG_NOSIGNAL);
            if (put <= 0)
                return false;
            data += put;
            size -= put;
        }
        return true;
    };
    if (!sendAll(m_head.constData(), m_head.size()))
        return;
    // A given body wins over bodyBytes and is counted only when all of it went out.
    if (!m_body.isEmpty()) {
        if (sendAll(m_body.constData(), m_body.size()))
            m_sent += m_body.size();
        return;
    }
    std::memset(buffer, ' ', sizeof buffer);
    // 150000 bytes go out as 65536, 65536 and 18928. Counting after each chunk shows a test about
    // how much the client took before it stopped reading.
    for (qint64 left = m_bodyBytes; left > 0;) {
        const qsizetype chunk = static_cast<qsizetype>(std::min<qint64>(left, sizeof buffer));
        if (!sendAll(buffer, chunk))
            return;
        m_sent += chunk;
        left -= chunk;
    }
}

int ClosedLocalPort()
{
    QTcpServer probe;
    // Without a port argument the system picks a free one. After close() connections to it are
    // refused, as long as no other process takes the port.
    probe.listen(QHostAddress::LocalHost);
    const int port = probe.serverPort();
    probe.close();
    return port;
}

void PointAiClientAt(int port)
{
    WriteProfileString("COptions", "OllamaHost", "127.0.0.1");
    WriteProfileInt("COptions", "OllamaPort", port);
    // As the program does at start-up; it also keeps the AI client linked into tests that reach it only
    // through the settings dialog.
    InstallOllamaHooks();
}
