#pragma once
// What ties the bridge to its caller: the caller's local server (named by "--parent"), on which each
// complete page is announced with the line "page N" and from which the line "close" ends the run; the
// caller's process (its end ends the run); and SIGTERM, taken as "close". Each end calls onEnd with 0.

#include <QObject>
#include <QString>
#include <functional>

class QLocalSocket;
class QSocketNotifier;

// Holds SIGTERM back in every thread made from now on, so that it waits for HandleTerminate's reader
// (a scanner's reading thread may set its own handlers); called before any thread starts.
void BlockTerminateSignal();

class BridgeParentLink : public QObject
{
public:
    BridgeParentLink() = default;
    ~BridgeParentLink() override;
    BridgeParentLink(const BridgeParentLink&) = delete;
    BridgeParentLink& operator=(const BridgeParentLink&) = delete;

    // Connects to the server; false (and no announcements) when that fails.
    bool ConnectToCaller(const QString& serverName);
    // Watches the process; a failure leaves it unwatched.
    void WatchProcess(quint32 processId);
    // SIGTERM ends the run as "close" does (BlockTerminateSignal first).
    void HandleTerminate();
    void AnnouncePage(int page);
    // True once the caller asked to close or ended.
    bool EndRequested() const { return m_ended; }

    std::function<void()> onEnd;

private:
    void End();
    void ReadLines();

    QLocalSocket* m_pSocket = nullptr;
    QSocketNotifier* m_pProcessNotifier = nullptr;
    QSocketNotifier* m_pSignalNotifier = nullptr;
    int m_processFd = -1;
    int m_signalFd = -1;
    bool m_ended = false;
};
