#pragma once
// The main program's end of the bridge's local socket: a server with a random name that only this
// user can reach. Each line "page N" a bridge writes is posted as WM_TWAIN32PAGE to the window; Close
// sends "close" to the bridges connected now and to one that connects later. User-interface thread.

#include <QObject>
#include <QString>

class CaptureMessageReceiver;
class QLocalServer;
class QLocalSocket;

class BridgeChannel : public QObject
{
public:
    // window may be null: nothing is posted.
    explicit BridgeChannel(CaptureMessageReceiver* window);
    ~BridgeChannel() override;

    // False when the server cannot listen.
    bool Listen();
    QString ServerName() const;
    void Close();
    // Reads what connected bridges wrote and is waiting, so that no page line stays behind.
    void Drain();

private:
    void Accept();
    void ReadLines(QLocalSocket* socket);

    CaptureMessageReceiver* m_pWindow;
    QLocalServer* m_pServer;
    bool m_closeRequested = false;
};
