// A follow-on page moves its file and side files into another folder under a new number of that
// folder, before its document entry is moved in the tree.

#include "documents/CDokumentendatei.h"

#include "files/PathFunctions.h"
#include "text/NumberText.h"
#include "tree/IOrdner.h"
#include "tree/TreeRequests.h"
#include "tree/TreeVisitors.h"

namespace {

// Moves without ever replacing a file at the target; a missing source is passed over.
bool MoveIfFree(const CString& from, const CString& to)
{
    if (!FileExists(from) || FileExists(to))
        return false;
    return MoveFileOrFolder(from, to);
}

} // namespace

bool CDokumentendatei::MovePageFiles(CspCopyFiles* visitor, bool& goOn)
{
    goOn = true;
    IOrdner* target = visitor ? visitor->m_TargetFolder : nullptr;
    if (!target || !target->GetEntry())
        return true;
    const CString source = GetFullPath();
    CString drive, folder, name, extension;
    SplitPath(source, drive, folder, name, extension);

    CttPfadstring request;
    target->GetEntry()->AcceptToTop(&request);
    const CString targetFolder = request.GetResult();

    CString base;
    CString targetPath;
    for (;;) {
        const int number = target->NextId();
        base = target->GetDateibezeichnung() + IntStr(number, target->GetAnzahlStellen());
        targetPath = BuildFilename(targetFolder, base + extension);
        if (!FileExists(targetPath) && !FileExists(BuildFilename(targetFolder, base + "a" + extension)))
            break;
    }
    WriteDir(targetPath, 0);

    if (!MoveIfFree(source, targetPath)) {
        // The entry keeps naming the file where it still is; the caller learns of it.
        visitor->m_FailedFiles.Add(source);
        return true;
    }
    for (const char* side : {"txt", "ki", "doc"})
        MoveIfFree(ChangeExtension(source, side), ChangeExtension(targetPath, side));
    m_Dateiname = base + extension;
    return true;
}
