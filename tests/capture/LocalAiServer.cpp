#include "tests/capture/LocalAiServer.h"

#include "capture/OllamaHooks.h"
#include "options/AppProfile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <chrono>
#include <httplib.h>

LocalAiServer::LocalAiServer() : m_server(std::make_unique<httplib::Server>())
{
    SetModels({});
    m_server->Get("/api/tags", [this](const httplib::Request&, httplib::Response& response) {
        ++m_requests;
        std::lock_guard lock(m_mutex);
        response.status = m_status;
        response.set_content(m_body.toStdString(), "application/json; charset=utf-8");
    });
    m_port = m_server->bind_to_any_port("127.0.0.1");
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    while (!m_server->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LocalAiServer::~LocalAiServer()
{
    m_server->stop();
    m_thread.join();
}

void LocalAiServer::SetModels(const QStringList& names)
{
    QJsonArray models;
    for (const QString& name : names) {
        QJsonObject details{{"format", "gguf"}, {"family", "qwen3"}, {"parameter_size", "8.2B"}};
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
    std::lock_guard lock(m_mutex);
    m_status = status;
    m_body = body;
}

void LocalAiServer::UseInSettings() const
{
    PointAiClientAt(m_port);
}

int ClosedLocalPort()
{
    QTcpServer probe;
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
