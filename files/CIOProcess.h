#pragma once
// A worker that runs a child program with its standard input, output and error redirected: the
// worker starts the child, writes what WriteInput queued, and polls the child's output, handing each
// block it reads to OnOutput. Everything the worker and the caller share is guarded by m_mutex.

#include "files/CThread.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

#include <QByteArray>
#include <QtGlobal>
#include <atomic>
#include <condition_variable>
#include <mutex>

class ProcessRunner;

class CIOProcess : public CThread
{
public:
    enum State
    {
        NotStarted = 0,
        Polling = 1,
        StopRequested = 2,
        Stopped = 3
    };

    CIOProcess();
    // Stops the worker, then ends the child: it gets 300 ms to end after its input closed, then it is
    // killed together with everything it started.
    ~CIOProcess() override;

    // Queues the text for the child's standard input (UTF-8); nothing once the worker has stopped.
    void WriteInput(CString text);

    virtual void AppendLine(CString text);
    virtual void AppendError(CString text);
    virtual void AppendPartial(CString text);

    int GetState() const { return m_nState.load(); }
    // The child's process id once it runs, else 0.
    qint64 GetProcessId() const { return m_processId.load(); }
    // What the child wrote to its standard error since the last Execute.
    CString GetError() const;

protected:
    void Run() override;
    // Called on the worker, with m_mutex held, after each read of up to 4096 bytes into m_Buffer.
    virtual void OnOutput() = 0;
    // Asks the worker to stop and waits until it has left Run. A derived class calls it in its own
    // destructor, so that the worker never calls its OnOutput while it is being destroyed.
    void StopReader();
    // Starts the worker; when no thread can be made the reader counts as stopped.
    void StartReader();

    mutable std::mutex m_mutex;
    // Notified whenever the output, the error text or the state changed.
    std::condition_variable m_Event;

    DWORD m_dwRead = 0;
    CStringArray m_Lines;
    char m_Buffer[4096] = {};
    QByteArray m_strChunk;
    bool m_bContinue = false;
    CString m_strError;
    CString m_strCommandLine;
    CString m_strProgram;
    CString m_strOutput;
    CString m_strFolder;

private:
    // One poll: reads what the child wrote; true when there was output.
    bool ReadOutput(ProcessRunner& child);
    void WritePendingInput(ProcessRunner& child);
    // Closes the child's input and gives it the grace time to end; then ends it with its group.
    void EndChild(ProcessRunner& child);
    void SetState(State state);

    std::atomic<int> m_nState{NotStarted};
    std::atomic<qint64> m_processId{0};
    bool m_bReaderStarted = false;
    QByteArray m_pendingInput;
};
