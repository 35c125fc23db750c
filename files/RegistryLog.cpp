// The registry store sits below the log file; its lines reach the program's log once this library is
// loaded.

#include "files/LogFile.h"
#include "platform/Registry.h"

namespace {

const bool registered = [] {
    RegistryStore::SetLogFunction([](const CString& line) { WriteLogLine(line); });
    return true;
}();

} // namespace
