#pragma once
// A small HTTP server on 127.0.0.1 at a free port that answers "/api/tags" as the local AI server
// does. The AI client finds it through the settings (PointAiClientAt).

#include <QByteArray>
#include <QStringList>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

namespace httplib {
class Server;
}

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

    int Port() const { return m_port; }
    int RequestCount() const { return m_requests.load(); }
    // Points the AI client at this server.
    void UseInSettings() const;

private:
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;
    std::atomic<int> m_requests{0};
    mutable std::mutex m_mutex;
    int m_status = 200;
    QByteArray m_body;
};

// A port on 127.0.0.1 on which nothing listens.
int ClosedLocalPort();
// Points the AI client at 127.0.0.1 and the port.
void PointAiClientAt(int port);
