/*
 * Makes a directory entry, fills and scans it while it is still outside the project, and only then
 * appends, announces and marks it. Without a document the entry is still made and appended, but no
 * modified flag is set and no modify hint is sent.
 */
#include "app/CreateStartDirectory.h"

#include "files/PathFunctions.h"
#include "projects/CProjekt.h"
#include "projects/CVerzeichnis.h"
#include "resources/StringTable.h"
#include "tree/CTreeDocument.h"

#include <QStandardPaths>

namespace {

constexpr UINT kStartDirectoryName = 11140;

} // namespace

CVerzeichnis* CreateStartDirectory(CProjekt* project, CTreeDocument* document)
{
    if (!project)
        return nullptr;
    auto* directory = new CVerzeichnis;
    if (document) {
        directory->AttachDocument(document);
        document->SetModifiedFlag(TRUE);
    }
    directory->ResetFormPage();
    directory->SetBezeichnungText(StringTableText(kStartDirectoryName));
    directory->Setsofort_auf_Dokumente_untersuchen(1);
    const CString documents(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    directory->Set_Verzeichnis(BuildFilename(documents, "VelkData"));
    // Comes after the path is set, so that the scan has its directory.
    directory->ScanDirectory(false);
    project->AppendDirectory(directory, 1);
    if (document)
        document->SendModifyHint(directory, nullptr);
    directory->SendMarkHint(1);
    return directory;
}
