#pragma once
// A small HTTP server on 127.0.0.1 at a free port that answers "/api/tags" and "/api/generate" as the
// local AI server does, keeping every request it got. The AI client finds it through the settings
// (PointAiClientAt).

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QStringList>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace httplib {
class Server;
}

// One request as the server got it: the body byte for byte, the headers under their names as sent.
struct RecordedRequest
{
    QByteArray method;
    QByteArray path;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    // The value of the header (name compared without case); empty when it was not sent.
    QByteArray Header(const QByteArray& name) const;
    QList<QByteArray> HeaderNames() const;
};

struct GenerateAnswer
{
    int status = 200;
    QByteArray body;
};

class LocalAiServer
{
public:
    LocalAiServer();
    ~LocalAiServer();
    LocalAiServer(const LocalAiServer&) = delete;
    LocalAiServer& operator=(const LocalAiServer&) = delete;

    // The answer to "/api/tags": a model list with these names, each with the other members the
    // server sends along.
    void SetModels(const QStringList& names);
    // The answer to "/api/tags" exactly as given.
    void SetAnswer(int status, const QByteArray& body);

    // The answer to every "/api/generate" request: an answer whose "response" is the text.
    void SetGenerateResponse(const QString& text);
    // The answer to every "/api/generate" request exactly as given.
    void SetGenerateAnswer(int status, const QByteArray& body);
    // The answer to each "/api/generate" request made by the function from the request's body.
    void SetGenerateAnswerer(std::function<GenerateAnswer(const QByteArray& body)> answerer);
    // The body the server sends with "done" and a "response" member holding the text.
    static QByteArray GenerateBody(const QString& text);

    // While held, every answer waits until the server lets it go (or ends): the server is then as slow
    // as the test wants.
    void HoldAnswers();
    void ReleaseAnswers();

    int Port() const { return m_port; }
    // The requests of any path, counted as they arrive.
    int RequestCount() const { return m_requests.load(); }
    // The "/api/generate" requests that arrived so far, in their order.
    QList<RecordedRequest> GenerateRequests() const;
    // Waits until that many "/api/generate" requests arrived (held ones included); false after the time.
    bool WaitForGenerateRequests(int count, int timeoutMs) const;
    // Points the AI client at this server.
    void UseInSettings() const;

private:
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;
    std::atomic<int> m_requests{0};
    mutable std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_holding = false;
    int m_status = 200;
    QByteArray m_body;
    std::function<GenerateAnswer(const QByteArray&)> m_generateAnswerer;
    QList<RecordedRequest> m_generateRequests;
    mutable std::condition_variable m_arrived;
};

// A server on 127.0.0.1 at a free port that is not the AI server: it takes every connection and answers
// the request with fixed bytes, or not at all.
class RawLocalServer
{
public:
    enum class Behaviour
    {
        // Listens, never accepts: the system takes the connection, nobody answers.
        silent,
        // Reads the request and closes the connection without an answer.
        closes,
        // Reads the request, sends the head and then the body: the given bytes, else bodyBytes bytes of
        // blanks (until the client stops reading), and closes.
        answers
    };

    explicit RawLocalServer(Behaviour behaviour, QByteArray head = {}, QByteArray body = {},
                            qint64 bodyBytes = 0);
    ~RawLocalServer();
    RawLocalServer(const RawLocalServer&) = delete;
    RawLocalServer& operator=(const RawLocalServer&) = delete;

    int Port() const { return m_port; }
    void UseInSettings() const;
    // The body bytes sent to clients so far, over all connections (a client that stops reading stops it).
    qint64 BodyBytesSent() const { return m_sent.load(); }

private:
    void Serve(int connection);

    Behaviour m_behaviour;
    QByteArray m_head;
    QByteArray m_body;
    qint64 m_bodyBytes = 0;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<qint64> m_sent{0};
    std::thread m_thread;
};

// A port on 127.0.0.1 on which nothing listens.
int ClosedLocalPort();
// Points the AI client at 127.0.0.1 and the port.
void PointAiClientAt(int port);
