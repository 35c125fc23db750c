/*
 * Remembers one thread in an atomic pointer, so that other threads can ask at any time whether
 * they are the recorded one.
 */
#include "files/ThreadTest.h"

#include <QThread>
#include <atomic>

namespace {

std::atomic<QThread*> userInterfaceThread{nullptr};

} // namespace

void RecordMainThread()
{
    userInterfaceThread.store(QThread::currentThread());
}

bool IsMainThread()
{
    QThread* const recorded = userInterfaceThread.load();
    return recorded != nullptr && recorded == QThread::currentThread();
}

void ForgetMainThread()
{
    userInterfaceThread.store(nullptr);
}
