/*
 * Runs a child program on a worker thread and exchanges text with it by polling. StartReader
 * launches Run, which starts the child and then alternates between sending queued input and
 * reading output, until a stop is requested or a poll finds nothing and the child has ended.
 * m_nState carries the stop request to the worker and its end back to StopReader. The queue,
 * buffers and error text are shared under m_mutex.
 */
#include "files/CIOProcess.h"

#include "files/Exec.h"
#include "files/ProcessRunner.h"

#include <chrono>
#include <thread>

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
    // Without a thread nobody else would store Stopped, and StopReader would wait forever.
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
            // The exchange succeeds only if the state is still the one just read. A plain store
            // could overwrite a Stopped set by the worker meanwhile, and the loop would never end.
            m_nState.compare_exchange_weak(state, StopRequested);
            continue;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void CIOProcess::SetState(State state)
{
    {
        // Storing under the mutex keeps a waiter on m_Event from missing the change between its
        // check and its wait.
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
    // A partial text is continued without a line break: AppendPartial("ab"), AppendLine("c"),
    // AppendLine("d") give "abc", then "d" on a new line.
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
    // ReadOutput calls this with m_mutex held; the mutex is not recursive, so locking here would
    // deadlock.
    m_strError += text;
}

void CIOProcess::AppendPartial(CString text)
{
    AppendLine(text);
    // Set after AppendLine, which clears the flag when it continues a line.
    m_bContinue = true;
}

void CIOProcess::Run()
{
    ProcessRequest request;
    request.program = m_strProgram.q();
    request.arguments = SplitCommandLineArguments(m_strCommandLine);
    request.folder = m_strFolder.q();
    request.inputMode = ProcessInput::Open;
    ProcessRunner child(request);
    if (!child.Start()) {
        SetState(Stopped);
        return;
    }
    m_processId.store(child.ProcessId());

    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ReadOutput(child);
    int expected = NotStarted;
    // Moves on only from NotStarted, so a stop requested during start-up is kept.
    m_nState.compare_exchange_strong(expected, Polling);

    while (m_nState.load() != StopRequested) {
        WritePendingInput(child);
        child.WaitForOutput(pollMilliseconds);
        const bool hadOutput = ReadOutput(child);
        if (!hadOutput && !child.IsRunning())
            break;
    }
    EndChild(child);
    SetState(Stopped);
}

void CIOProcess::WritePendingInput(ProcessRunner& child)
{
    QByteArray input;
    {
        std::lock_guard lock(m_mutex);
        // Emptying the queue by a swap keeps the lock short; WriteInput callers need not wait
        // while the child takes the data.
        input.swap(m_pendingInput);
    }
    child.WriteInput(input, pollMilliseconds);
}

bool CIOProcess::ReadOutput(ProcessRunner& child)
{
    bool hadOutput = false;
    {
        std::lock_guard lock(m_mutex);
        m_dwRead = 0;
        while (child.OutputBytesAvailable() > 0) {
            const qint64 read = child.ReadOutput(m_Buffer, sizeof(m_Buffer));
            if (read <= 0)
                break;
            hadOutput = true;
            m_dwRead = static_cast<DWORD>(read);
            // The next read overwrites m_Buffer from its start, so OnOutput must take its m_dwRead
            // bytes now.
            OnOutput();
        }
        const QByteArray error = child.ReadError();
        if (!error.isEmpty()) {
            hadOutput = true;
            AppendError(DecodeProcessOutput(error));
        }
    }
    m_Event.notify_all();
    return hadOutput;
}

void CIOProcess::EndChild(ProcessRunner& child)
{
    // Input queued since the last poll must go out before the pipe is closed.
    WritePendingInput(child);
    child.CloseInput();
    if (!child.WaitForEnd(exitGraceMilliseconds))
        child.EndProcessGroup();
}
