/*
 * Turns three outside events into calls of onEnd: the line "close" on the socket, the end of the
 * watched process, and SIGTERM. The last two are made into descriptors that socket notifiers
 * watch, so their handlers run as ordinary code in the event loop. All three go through End, which
 * sets the flag before it calls onEnd, so an end is remembered even while no handler is set.
 */
#include "bridge32/BridgeParentLink.h"

#include <QLocalSocket>
#include <QSocketNotifier>
#include <csignal>
#include <pthread.h>
#include <sys/signalfd.h>
#include <sys/syscall.h>
#include <unistd.h>

BridgeParentLink::~BridgeParentLink()
{
    if (m_processFd >= 0)
        ::close(m_processFd);
    if (m_signalFd >= 0)
        ::close(m_signalFd);
}

bool BridgeParentLink::ConnectToCaller(const QString& serverName)
{
    if (serverName.isEmpty())
        return false;
    m_pSocket = new QLocalSocket(this);
    m_pSocket->connectToServer(serverName);
    if (!m_pSocket->waitForConnected(5000)) {
        delete m_pSocket;
        m_pSocket = nullptr;
        return false;
    }
    connect(m_pSocket, &QLocalSocket::readyRead, this, [this] { ReadLines(); });
    // Lines that came in before readyRead was connected raise no new signal, so they are read
    // here.
    ReadLines();
    return true;
}

void BridgeParentLink::WatchProcess(quint32 processId)
{
    if (processId == 0)
        return;
    m_processFd = static_cast<int>(::syscall(SYS_pidfd_open, static_cast<pid_t>(processId), 0));
    if (m_processFd < 0)
        return;
    m_pProcessNotifier = new QSocketNotifier(m_processFd, QSocketNotifier::Read, this);
    connect(m_pProcessNotifier, &QSocketNotifier::activated, this, [this] {
        // The descriptor stays readable once the process has ended; left enabled, the notifier
        // would fire again and again.
        m_pProcessNotifier->setEnabled(false);
        End();
    });
}

void BlockTerminateSignal()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void BridgeParentLink::HandleTerminate()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    m_signalFd = ::signalfd(-1, &set, SFD_CLOEXEC | SFD_NONBLOCK);
    if (m_signalFd < 0)
        return;
    m_pSignalNotifier = new QSocketNotifier(m_signalFd, QSocketNotifier::Read, this);
    connect(m_pSignalNotifier, &QSocketNotifier::activated, this, [this] {
        signalfd_siginfo info;
        // Reads until the non-blocking descriptor is empty, otherwise the notifier would fire
        // again for the same signal.
        while (::read(m_signalFd, &info, sizeof info) > 0) {
        }
        End();
    });
}

void BridgeParentLink::AnnouncePage(int page)
{
    if (!m_pSocket || m_pSocket->state() != QLocalSocket::ConnectedState)
        return;
    m_pSocket->write(QByteArray("page ") + QByteArray::number(page) + '\n');
    m_pSocket->flush();
}

void BridgeParentLink::ReadLines()
{
    // A line without its newline stays buffered until the rest arrives.
    while (m_pSocket && m_pSocket->canReadLine()) {
        if (m_pSocket->readLine().trimmed() == "close")
            End();
    }
}

void BridgeParentLink::End()
{
    m_ended = true;
    if (onEnd)
        onEnd();
}
