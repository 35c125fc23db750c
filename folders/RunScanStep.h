#pragma once
// One failing subdirectory or file does not end the scan of the others: what a step throws goes to the log.

#include "files/LogFile.h"
#include "platform/CString.h"

#include <exception>

template <class Step> void RunScanStep(Step step)
{
    try {
        step();
    } catch (const std::exception& failure) {
        WriteLogLine(CString(failure.what()));
    } catch (...) {
        WriteLogLine("ScanSubdirectories: Unbekannter Fehler aufgetreten.");
    }
}
