/*
 * Forks the test program and links both processes by three pipes: one for bytes in each direction
 * and one for the child's report lines. Each side closes the ends it doesn't use, so a read ends
 * once the other side is gone. Wait collects the child once and keeps its status for later calls.
 */
#include "tests/app/ForkedChild.h"

#include <cerrno>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void CloseEnd(int& handle)
{
    // The reset to -1 lets the destructor go over all ends again without closing one twice.
    if (handle >= 0)
        ::close(handle);
    handle = -1;
}

} // namespace

ForkedChild::ForkedChild(const std::function<int(ForkedChild&)>& body)
{
    // After a failed pipe m_Pid stays -1: Wait then returns -1 and Kill does nothing.
    if (::pipe(m_ToChild) != 0 || ::pipe(m_ToParent) != 0 || ::pipe(m_Reports) != 0)
        return;
    m_Pid = ::fork();
    if (m_Pid == 0) {
        CloseEnd(m_ToChild[1]);
        CloseEnd(m_ToParent[0]);
        CloseEnd(m_Reports[0]);
        ::_exit(body(*this));
    }
    CloseEnd(m_ToChild[0]);
    // If the parent kept this write end, Receive would block forever after the child's end.
    CloseEnd(m_ToParent[1]);
    CloseEnd(m_Reports[1]);
}

ForkedChild::~ForkedChild()
{
    if (m_Pid > 0 && !m_Waited) {
        // Killed first, as Wait would block on a child that is still running.
        Kill();
        Wait();
    }
    for (int* ends : {m_ToChild, m_ToParent, m_Reports}) {
        CloseEnd(ends[0]);
        CloseEnd(ends[1]);
    }
}

bool ForkedChild::Receive(char& byte)
{
    for (;;) {
        const ssize_t read = ::read(m_ToParent[0], &byte, 1);
        if (read < 0 && errno == EINTR)
            continue;
        return read == 1;
    }
}

void ForkedChild::Send(char byte)
{
    // A child that is gone reads nothing more; the test sees its end through Wait.
    const sighandler_t previous = std::signal(SIGPIPE, SIG_IGN);
    [[maybe_unused]] const ssize_t written = ::write(m_ToChild[1], &byte, 1);
    std::signal(SIGPIPE, previous);
}

void ForkedChild::Kill()
{
    // Once waited for, the process number may belong to another process.
    if (m_Pid > 0 && !m_Waited)
        ::kill(m_Pid, SIGKILL);
}

int ForkedChild::Wait()
{
    if (m_Pid <= 0)
        return -1;
    if (!m_Waited) {
        while (::waitpid(m_Pid, &m_Status, 0) < 0 && errno == EINTR) {
        }
        m_Waited = true;
    }
    // A child ended by Kill gives 128 + 9 = 137.
    if (WIFSIGNALED(m_Status))
        return 128 + WTERMSIG(m_Status);
    return WEXITSTATUS(m_Status);
}

QStringList ForkedChild::Reports()
{
    Wait();
    QByteArray bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t read = ::read(m_Reports[0], buffer, sizeof buffer);
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0)
            break;
        bytes.append(buffer, read);
    }
    QStringList lines;
    // "a\0b\0" splits into "a", "b" and an empty rest, which is dropped, as are empty reported
    // lines.
    for (const QByteArray& line : bytes.split('\0')) {
        if (!line.isEmpty())
            lines << QString::fromUtf8(line);
    }
    return lines;
}

void ForkedChild::SendToParent(char byte)
{
    [[maybe_unused]] const ssize_t written = ::write(m_ToParent[1], &byte, 1);
}

bool ForkedChild::ReceiveFromParent(char& byte)
{
    for (;;) {
        const ssize_t read = ::read(m_ToChild[0], &byte, 1);
        if (read < 0 && errno == EINTR)
            continue;
        return read == 1;
    }
}

void ForkedChild::Report(const QString& line)
{
    // Lines may hold line breaks (message texts): each ends with a zero byte.
    const QByteArray bytes = line.toUtf8() + '\0';
    [[maybe_unused]] const ssize_t written = ::write(m_Reports[1], bytes.constData(), size_t(bytes.size()));
}
