/*
 * Hands the start to the shared definition program start; the lambda returns the caller's own
 * progress window by reference.
 */
#include "exchange/ImportProgramStart.h"

#include "exchange/DefinitionProgramStart.h"

bool StartImportProgram(const CString& commandLine, bool wait, CProgressWnd& progress)
{
    return StartDefinitionProgram(commandLine, wait, [&progress]() -> CProgressWnd& { return progress; });
}
