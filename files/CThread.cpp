#include "files/CThread.h"

#include "files/CTimeout.h"
#include "files/MessagePump.h"

#include <atomic>
#include <system_error>
#include <thread>

IMPLEMENT_DYNAMIC(CThread, CObject)

namespace {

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
    } catch (const std::system_error&) {
        return false;
    }
}

int CThread::WorkerProcedure(CThread* thread)
{
    if (thread == nullptr || !thread->IsKindOf(RUNTIME_CLASS(CThread)))
        return 1;
    CRunning running;
    // A worker has nobody to report to: whatever escapes its work ends here, not the program.
    try {
        thread->Run();
    } catch (...) {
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
    timeout.Start();
    while (IsBusy() && !timeout.IsExpired())
        WaitPumpingMessages(10);
}
