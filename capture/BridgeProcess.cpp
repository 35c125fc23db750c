/*
 * Starts a child process and handles its life through a process descriptor: waiting with a
 * timeout, signalling and closing. Waiting and signalling leave the child unreaped, so a started
 * process still needs ReapBridgeProcess for its exit code and CloseProcessDescriptor for the
 * descriptor.
 */
#include "capture/BridgeProcess.h"

#include <QFile>
#include <cerrno>
#include <csignal>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

bool SpawnBridgeProcess(const QString& program, const QStringList& arguments, BridgeProcess& process)
{
    // argv points into these byte arrays, so they must live unchanged until posix_spawn returns.
    std::vector<QByteArray> bytes;
    bytes.push_back(QFile::encodeName(program));
    for (const QString& argument : arguments)
        bytes.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& argument : bytes)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawn(&pid, bytes.front().constData(), nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (pidfd < 0) {
        // Without a descriptor the process cannot be watched safely: end it at once.
        ::kill(pid, SIGKILL);
        // Reaped here because the caller gets no id on failure and the killed child would stay a
        // zombie.
        ReapBridgeProcess(pid);
        return false;
    }
    process.pid = pid;
    process.pidfd = pidfd;
    return true;
}

int ReapBridgeProcess(pid_t pid, int killedCode)
{
    int status = 0;
    pid_t result = 0;
    do {
        result = ::waitpid(pid, &status, 0);
    } while (result < 0 && errno == EINTR);
    // Also reached when there is no such child, for instance after an earlier reaping.
    if (result != pid)
        return 1;
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        return killedCode;
    return 1;
}

bool WaitForProcessEnd(int pidfd, int timeoutMs)
{
    // Without a descriptor the process counts as ended, so callers do not wait for nothing.
    if (pidfd < 0)
        return true;
    // A process descriptor becomes readable when its process ends. Poll gives 0 on timeout, which
    // returns false; a timeout of 0 only asks for the current state.
    pollfd entry{pidfd, POLLIN, 0};
    int result = 0;
    do {
        result = ::poll(&entry, 1, timeoutMs);
    } while (result < 0 && errno == EINTR);
    return result > 0;
}

void SignalProcess(int pidfd, int signal)
{
    if (pidfd >= 0)
        ::syscall(SYS_pidfd_send_signal, pidfd, signal, nullptr, 0);
}

void CloseProcessDescriptor(int& pidfd)
{
    if (pidfd >= 0)
        ::close(pidfd);
    // Makes a second call harmless and lets the other functions see that there is no process.
    pidfd = -1;
}
