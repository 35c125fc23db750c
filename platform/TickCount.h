#pragma once
// The system's millisecond tick count: a steady clock that never goes back, counted from an
// arbitrary start. Due times of deferred work are taken from it.

#include "platform/WinTypes.h"

#include <chrono>

inline ULONGLONG GetTickCount64()
{
    using namespace std::chrono;
    return static_cast<ULONGLONG>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}
