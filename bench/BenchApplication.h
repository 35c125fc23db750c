#pragma once
// The one application object of a benchmark that shows widgets, drawn offscreen unless a platform is named.

#include "BenchTimings.h"
#include "platform/ClassicNumbers.h"

#include <QApplication>

inline QApplication& BenchApplication(const char* programName)
{
    static int argc = 1;
    static char* argv[] = {const_cast<char*>(programName), nullptr};
    UseOffscreenPlatformByDefault();
    // Never destroyed: a Qt application torn down among the exit handlers crashes in its thread clean-up.
    static QApplication* application = [] {
        auto* made = new QApplication(argc, argv);
        UseClassicNumberFormat();
        return made;
    }();
    return *application;
}
