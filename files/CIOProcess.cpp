#include "files/CIOProcess.h"

#include "files/Exec.h"

#include <QProcess>
#include <chrono>
#include <csignal>
#include <sys/types.h>
#include <thread>
#include <unistd.h>

namespace {

// Input queued by the caller goes out at the next step, so the step is short.
constexpr int pollMilliseconds = 10;
constexpr int exitGraceMilliseconds = 300;

} // namespace

CIOProcess::CIOProcess() = default;

CIOProcess::~CIOProcess()
{
    StopReader();
}

void CIOProcess::StartReader()
{
    m_bReaderStarted = true;
    if (!Start())
        SetState(Stopped);
}

void CIOProcess::StopReader()
{
    if (!m_bReaderStarted)
        return;
    for (;;) {
        int state = m_nState.load();
        if (state == Stopped)
            return;
        if (state != StopRequested) {
            m_nState.compare_exchange_weak(state, StopRequested);
            continue;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void CIOProcess::SetState(State state)
{
    {
        std::lock_guard lock(m_mutex);
        m_nState.store(state);
    }
    m_Event.notify_all();
}

void CIOProcess::WriteInput(CString text)
{
    std::lock_guard lock(m_mutex);
    if (m_nState.load() == Stopped)
        return;
    m_pendingInput += text.toUtf8();
}

CString CIOProcess::GetError() const
{
    std::lock_guard lock(m_mutex);
    return m_strError;
}

void CIOProcess::AppendLine(CString text)
{
    if (m_bContinue) {
        m_strOutput += text;
        m_bContinue = false;
        return;
    }
    if (m_strOutput.IsEmpty())
        m_strOutput = text;
    else
        m_strOutput += "\n" + text;
}

void CIOProcess::AppendError(CString text)
{
    m_strError += text;
}

void CIOProcess::AppendPartial(CString text)
{
    AppendLine(text);
    m_bContinue = true;
}

void CIOProcess::Run()
{
    QProcess process;
    process.setProgram(m_strProgram.q());
    process.setArguments(SplitCommandLineArguments(m_strCommandLine));
    if (!m_strFolder.IsEmpty())
        process.setWorkingDirectory(m_strFolder.q());
    // Its own process group, so that ending a hung child also ends what it started.
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
    process.start();
    if (!process.waitForStarted(-1)) {
        SetState(Stopped);
        return;
    }
    m_processId.store(process.processId());

    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ReadOutput(process);
    int expected = NotStarted;
    m_nState.compare_exchange_strong(expected, Polling);

    while (m_nState.load() != StopRequested) {
        WritePendingInput(process);
        process.waitForReadyRead(pollMilliseconds);
        const bool hadOutput = ReadOutput(process);
        if (!hadOutput && process.state() == QProcess::NotRunning)
            break;
    }
    EndChild(process);
    SetState(Stopped);
}

void CIOProcess::WritePendingInput(QProcess& process)
{
    QByteArray input;
    {
        std::lock_guard lock(m_mutex);
        input.swap(m_pendingInput);
    }
    if (input.isEmpty() || process.state() != QProcess::Running)
        return;
    process.write(input);
    process.waitForBytesWritten(pollMilliseconds);
}

bool CIOProcess::ReadOutput(QProcess& process)
{
    bool hadOutput = false;
    {
        std::lock_guard lock(m_mutex);
        m_dwRead = 0;
        process.setReadChannel(QProcess::StandardOutput);
        while (process.bytesAvailable() > 0) {
            const qint64 read = process.read(m_Buffer, sizeof(m_Buffer));
            if (read <= 0)
                break;
            hadOutput = true;
            m_dwRead = static_cast<DWORD>(read);
            OnOutput();
        }
        const QByteArray error = process.readAllStandardError();
        if (!error.isEmpty()) {
            hadOutput = true;
            AppendError(DecodeProcessOutput(error));
        }
    }
    m_Event.notify_all();
    return hadOutput;
}

void CIOProcess::EndChild(QProcess& process)
{
    WritePendingInput(process);
    process.closeWriteChannel();
    if (process.state() == QProcess::NotRunning)
        return;
    if (process.waitForFinished(exitGraceMilliseconds))
        return;
    const qint64 processId = process.processId();
    if (processId > 0)
        ::kill(-static_cast<pid_t>(processId), SIGKILL);
    process.kill();
    process.waitForFinished(-1);
}
