#include "files/ProcessRunner.h"

#include "files/MessagePump.h"

#include <QDeadlineTimer>
#include <algorithm>
#include <csignal>
#include <sys/prctl.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

// How long one wait lasts before the runner looks at the time-out, the kept output and the window
// events again.
constexpr int waitSliceMs = 50;
// A killed program is gone at once unless the kernel holds it in an uninterruptible wait.
constexpr int endWaitMs = 5000;

void AppendKept(QByteArray& kept, const QByteArray& bytes, qsizetype limit)
{
    if (limit < 0) {
        kept += bytes;
        return;
    }
    if (kept.size() < limit)
        kept += bytes.left(limit - kept.size());
}

QProcess::ProcessChannelMode ChannelModeOf(ProcessChannels channels)
{
    switch (channels) {
    case ProcessChannels::Merged:
        return QProcess::MergedChannels;
    case ProcessChannels::Forwarded:
        return QProcess::ForwardedChannels;
    case ProcessChannels::Separate:
        break;
    }
    return QProcess::SeparateChannels;
}

} // namespace

ProcessRunner::ProcessRunner(ProcessRequest request) : m_request(std::move(request)) {}

ProcessRunner::~ProcessRunner()
{
    EndProcessGroup();
}

bool ProcessRunner::Start()
{
    m_process.setProgram(m_request.program);
    m_process.setArguments(m_request.arguments);
    if (!m_request.folder.isEmpty())
        m_process.setWorkingDirectory(m_request.folder);
    m_process.setProcessChannelMode(ChannelModeOf(m_request.channels));
    if (m_request.inputMode == ProcessInput::Empty)
        m_process.setStandardInputFile(QProcess::nullDevice());
    m_process.setProcessEnvironment(m_request.environment);
    // The kernel sends the signal when the thread that forked ends; a parent gone before the call
    // would never send it, so the child looks itself.
    const pid_t parent = ::getpid();
    m_process.setChildProcessModifier([parent] {
        ::setpgid(0, 0);
        if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != parent)
            ::_exit(127);
    });
    m_process.start();
    if (!m_process.waitForStarted(-1))
        return false;
    if (m_request.inputMode == ProcessInput::Given) {
        m_process.write(m_request.input);
        m_process.closeWriteChannel();
    }
    return true;
}

ProcessResult ProcessRunner::Run()
{
    ProcessResult result;
    if (!Start())
        return result;
    result.started = true;

    const bool pumping = m_request.keepUserInterfaceAlive && IsUserInterfaceThread();
    const QDeadlineTimer deadline = m_request.timeoutMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever)
                                                            : QDeadlineTimer(m_request.timeoutMs);
    while (IsRunning()) {
        if (deadline.hasExpired()) {
            EndProcessGroup();
            result.timedOut = true;
            break;
        }
        const qint64 remaining = deadline.remainingTime();
        const int slice =
            remaining < 0 ? waitSliceMs : static_cast<int>(std::clamp<qint64>(remaining, 1, waitSliceMs));
        m_process.waitForFinished(slice);
        Collect(result);
        if (pumping)
            PumpPendingMessages();
    }
    Collect(result);
    result.exitCode = result.timedOut ? -1 : ExitCode();
    return result;
}

void ProcessRunner::Collect(ProcessResult& result)
{
    if (m_request.channels == ProcessChannels::Forwarded)
        return;
    AppendKept(result.output, m_process.readAllStandardOutput(), m_request.keptOutputBytes);
    AppendKept(result.error, m_process.readAllStandardError(), m_request.keptOutputBytes);
}

qint64 ProcessRunner::ProcessId() const
{
    return m_process.processId();
}

bool ProcessRunner::IsRunning() const
{
    return m_process.state() != QProcess::NotRunning;
}

void ProcessRunner::WriteInput(const QByteArray& bytes, int waitMs)
{
    if (bytes.isEmpty() || m_process.state() != QProcess::Running)
        return;
    m_process.write(bytes);
    m_process.waitForBytesWritten(waitMs);
}

void ProcessRunner::CloseInput()
{
    m_process.closeWriteChannel();
}

bool ProcessRunner::WaitForOutput(int waitMs)
{
    return m_process.waitForReadyRead(waitMs);
}

qint64 ProcessRunner::OutputBytesAvailable()
{
    m_process.setReadChannel(QProcess::StandardOutput);
    return m_process.bytesAvailable();
}

qint64 ProcessRunner::ReadOutput(char* buffer, qint64 size)
{
    m_process.setReadChannel(QProcess::StandardOutput);
    return m_process.read(buffer, size);
}

QByteArray ProcessRunner::ReadError()
{
    return m_process.readAllStandardError();
}

bool ProcessRunner::WaitForEnd(int waitMs)
{
    if (!IsRunning())
        return true;
    return m_process.waitForFinished(waitMs);
}

void ProcessRunner::EndProcessGroup()
{
    if (!IsRunning())
        return;
    // The program leads its own group (see Start), so the group's id is its process id.
    const qint64 processId = m_process.processId();
    if (processId > 0)
        ::kill(-static_cast<pid_t>(processId), SIGKILL);
    m_process.kill();
    m_process.waitForFinished(endWaitMs);
}

int ProcessRunner::ExitCode() const
{
    // A program ended by a signal has no exit code of its own; it must not look like success.
    if (m_process.exitStatus() == QProcess::CrashExit)
        return -1;
    return m_process.exitCode();
}

ProcessResult RunProcess(ProcessRequest request)
{
    return ProcessRunner(std::move(request)).Run();
}
