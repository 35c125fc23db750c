/*
 * Lets time pass in one of two ways: on the application's thread by processing events, on others
 * by sleeping. WaitPumpingMessages repeats this until its end time, while PumpPendingMessages
 * makes a single pass.
 */
#include "files/MessagePump.h"

#include "platform/TickCount.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <thread>

namespace {

constexpr int otherThreadSleepMilliseconds = 100;

void SleepMilliseconds(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace

bool IsUserInterfaceThread()
{
    const QCoreApplication* application = QCoreApplication::instance();
    // Without an application object no thread counts as the user-interface thread, so the waits
    // sleep.
    return application != nullptr && QThread::currentThread() == application->thread();
}

void WaitPumpingMessages(int milliseconds)
{
    if (milliseconds <= 0)
        return;
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(milliseconds);
    if (!IsUserInterfaceThread()) {
        // The clock is compared with the end before the unsigned subtraction, which would
        // otherwise wrap. A wait of 250 ms sleeps about 100, 100 and 50.
        for (ULONGLONG now = GetTickCount64(); now < end; now = GetTickCount64())
            SleepMilliseconds(static_cast<int>(std::min<ULONGLONG>(otherThreadSleepMilliseconds, end - now)));
        return;
    }
    // The timer wakes the waiting event loop at the end time, so the wait neither spins nor oversleeps.
    QTimer wakeUp;
    wakeUp.setSingleShot(true);
    wakeUp.setTimerType(Qt::PreciseTimer);
    // Another event can end processEvents early, so the timer is started again with the time left.
    for (ULONGLONG now = GetTickCount64(); now < end; now = GetTickCount64()) {
        wakeUp.start(static_cast<int>(end - now));
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}

int PumpPendingMessages()
{
    if (!IsUserInterfaceThread()) {
        SleepMilliseconds(otherThreadSleepMilliseconds);
        return 0;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return 0;
}
