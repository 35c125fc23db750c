#pragma once
// The helper program the process tests start (built with the tests, beside the test programs), whether
// a process has ended, and a bounded wait for what a started program does on its own time.

#include "tests/support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <chrono>
#include <functional>
#include <signal.h>
#include <thread>

namespace ProcessTest {

inline QString HelperPath()
{
    return QCoreApplication::applicationDirPath() + "/velk_test_helper";
}

// A fresh folder below the test program's temporary root.
inline QString FreshFolder(const QString& name)
{
    const QString folder = TestEnvironment::TemporaryRoot() + "/" + name;
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    return folder;
}

inline QString ReadAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// Gone, or only a zombie waiting for its parent to collect it.
inline bool ProcessEnded(qint64 processId)
{
    if (::kill(static_cast<pid_t>(processId), 0) != 0)
        return true;
    const QString stat = ReadAll(QString("/proc/%1/stat").arg(processId));
    return stat.section(") ", 1, 1).startsWith('Z');
}

// After a failed check, so that the run leaves nothing behind.
inline void KillIfRunning(qint64 processId)
{
    if (processId > 0 && !ProcessEnded(processId))
        ::kill(static_cast<pid_t>(processId), SIGKILL);
}

// Waits until the condition holds, at most a minute; answers whether it held.
inline bool WaitUntil(const std::function<bool()>& condition)
{
    for (int round = 0; round < 6000; ++round) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return condition();
}

} // namespace ProcessTest
