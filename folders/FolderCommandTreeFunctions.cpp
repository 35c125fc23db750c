/*
 * Holds one set of callbacks for the whole process; setting replaces all of them together, and
 * readers get a reference to it.
 */
#include "folders/FolderHooks.h"

namespace {

FolderCommandTreeFunctions& Functions()
{
    static FolderCommandTreeFunctions functions;
    return functions;
}

} // namespace

void SetFolderCommandTreeFunctions(FolderCommandTreeFunctions functions)
{
    Functions() = std::move(functions);
}

const FolderCommandTreeFunctions& GetFolderCommandTreeFunctions()
{
    return Functions();
}
