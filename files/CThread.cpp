/*
 * Runs the Run method of a derived class on a detached thread and keeps a process-wide count of
 * the workers inside it. WorkerProcedure holds a CRunning while it works, and IsBusy and
 * WaitWhileBusy read that count.
 */
#include "files/CThread.h"

#include "files/CFileSystem.h"
#include "files/CTimeout.h"
#include "files/LogFile.h"
#include "files/MessagePump.h"

#include <atomic>
#include <system_error>
#include <thread>

IMPLEMENT_DYNAMIC(CThread, CObject)

namespace {

// Atomic because the workers change it from their own threads while others read it.
std::atomic<int> busyCount{0};

} // namespace

CRunning::CRunning()
{
    ++busyCount;
}

CRunning::~CRunning()
{
    --busyCount;
}

bool CThread::Start()
{
    try {
        std::thread(&CThread::WorkerProcedure, this).detach();
        return true;
    } catch (const std::system_error& failure) {
        WriteLogLine(CString("Worker thread could not be started: ") + failure.what());
        return false;
    }
}

int CThread::WorkerProcedure(CThread* thread)
{
    if (thread == nullptr || !thread->IsKindOf(RUNTIME_CLASS(CThread)))
        return 1;
    // Declared outside the try block, so the worker still counts as running while a failure is
    // being logged.
    CRunning running;
    // A worker has nobody to report to: whatever escapes its work ends here, not the program, and
    // leaves a line in the log.
    try {
        thread->Run();
    } catch (const std::exception& failure) {
        WriteLogLine(CString("Worker thread ended by an exception: ") + failure.what());
    } catch (const CFExeption& failure) {
        WriteLogLine("Worker thread ended by a file operation failure: " + failure.m_strMessage);
    } catch (...) {
        WriteLogLine("Worker thread ended by an exception of unknown type");
    }
    return 0;
}

bool IsBusy()
{
    return busyCount.load() > 0;
}

void WaitWhileBusy(int seconds)
{
    CTimeout timeout(seconds);
    // Without Start the time-out would never expire. The caller must ask IsBusy again to learn
    // which condition ended the wait.
    timeout.Start();
    while (IsBusy() && !timeout.IsExpired())
        WaitPumpingMessages(10);
}
