/*
 * Receives page announcements from bridge processes over a local server and posts them to the
 * capture window. Each accepted socket becomes a child of the channel, which is how Close and
 * Drain find them again. Lines are read when a socket signals, right after accepting, and on
 * Drain.
 */
#include "capture/BridgeChannel.h"

#include "capture/CaptureMessageReceiver.h"
#include "capture/Twain32Bridge.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QRandomGenerator>

BridgeChannel::BridgeChannel(CaptureMessageReceiver* window)
    : m_pWindow(window), m_pServer(new QLocalServer(this))
{
    m_pServer->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_pServer, &QLocalServer::newConnection, this, [this] { Accept(); });
}

BridgeChannel::~BridgeChannel() = default;

bool BridgeChannel::Listen()
{
    // A listen that fails, for example on a name in use, is tried again with a new one. The number
    // is padded to 16 hex digits: 255 gives "00000000000000ff".
    for (int attempt = 0; attempt < 5; ++attempt) {
        const quint64 random = QRandomGenerator::system()->generate64();
        if (m_pServer->listen(QString("velk-twain32-%1").arg(random, 16, 16, QChar('0'))))
            return true;
    }
    return false;
}

QString BridgeChannel::ServerName() const
{
    return m_pServer->serverName();
}

void BridgeChannel::Close()
{
    // A bridge whose connection is still waiting gets "close" as it is accepted.
    const QList<QLocalSocket*> accepted = findChildren<QLocalSocket*>();
    // Set before Accept, which then sends "close" to the waiting sockets itself; the list was
    // taken earlier, so none of them gets it twice.
    m_closeRequested = true;
    Accept();
    for (QLocalSocket* socket : accepted) {
        if (socket->state() == QLocalSocket::ConnectedState) {
            socket->write("close\n");
            socket->flush();
        }
    }
}

void BridgeChannel::Drain()
{
    Accept();
    for (QLocalSocket* socket : findChildren<QLocalSocket*>()) {
        // A wait of 0 ms fetches bytes that already arrived without blocking.
        socket->waitForReadyRead(0);
        ReadLines(socket);
    }
}

void BridgeChannel::Accept()
{
    while (QLocalSocket* socket = m_pServer->nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadLines(socket); });
        if (m_closeRequested) {
            socket->write("close\n");
            socket->flush();
        }
        ReadLines(socket);
    }
}

void BridgeChannel::ReadLines(QLocalSocket* socket)
{
    while (socket->canReadLine()) {
        const QByteArray line = socket->readLine().trimmed();
        // "page 12" posts 12; "page 0", "page x" and other lines are dropped.
        if (!line.startsWith("page "))
            continue;
        bool ok = false;
        const int page = line.mid(5).toInt(&ok);
        if (ok && page > 0)
            PostCaptureMessage(m_pWindow, WM_TWAIN32PAGE, static_cast<WPARAM>(page), 0);
    }
}
