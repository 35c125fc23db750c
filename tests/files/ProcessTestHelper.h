#pragma once
// The helper program the process tests start (built with the tests, beside the test programs), and a
// bounded wait for what a started program does on its own time.

#include "tests/support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <chrono>
#include <functional>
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
