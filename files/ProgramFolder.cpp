/*
 * Finds the running program's folder, with the build folder taken out for paths in the development
 * tree.
 */
#include "files/ProgramFolder.h"

#include "files/PathSeparator.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

CString RunningProgramPath()
{
    // applicationFilePath needs the application object; before it exists, the kernel's link to the
    // executable answers.
    if (QCoreApplication::instance() != nullptr)
        return QCoreApplication::applicationFilePath();
    return QFileInfo("/proc/self/exe").canonicalFilePath();
}

} // namespace

CString ProgramFolderOfPath(CString programPath)
{
    const CString folder = programPath.Left(LastPathSeparator(programPath) + 1);
    CString copy = folder;
    copy.Replace("\\.\\", "\\");
    copy.Replace("/./", "/");

    CString upper = copy;
    upper.MakeUpper();
    if (upper.Left(2) != "Q:" || upper.Find("\\PROJEKTE\\") <= 1)
        return folder;
    // Longer names come first: "\Debug" would otherwise turn "\Debug140" into "140".
    for (const char* buildFolder : {"\\Debug140", "\\Debug9", "\\DEBUG", "\\Debug"})
        copy.Replace(buildFolder, "");
    return copy;
}

CString GetProgramFolder()
{
    return ProgramFolderOfPath(RunningProgramPath());
}
