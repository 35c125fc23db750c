#include "exchange/ExportProgramStart.h"

#include "exchange/DefinitionProgramStart.h"
#include "text/ResourceText.h"
#include "ui/CProgressWnd.h"

#include <optional>

namespace {

constexpr UINT kExportiereDaten = 10323;

} // namespace

void StartExportProgram(const CString& commandLine, bool wait)
{
    // The export's own window, made only once the program runs.
    std::optional<CProgressWnd> progress;
    StartDefinitionProgram(commandLine, wait, [&progress]() -> CProgressWnd& {
        progress.emplace(nullptr, LoadResString(kExportiereDaten));
        return *progress;
    });
}
