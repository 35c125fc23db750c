/*
 * Puts a folder below the personal documents in place of a configured one that is missing; the
 * options are saved on that path alone, so an existing folder leaves them untouched.
 */
#include "app/ScanInbox.h"

#include "files/CFileSystem.h"
#include "files/PathFunctions.h"
#include "options/COptions.h"
#include "platform/MessageBox.h"
#include "resources/StringTable.h"

void EnsureScanInbox(bool showMessage)
{
    if (PathExists(theOptions.Eingangsverzeichnis))
        return;
    const CString folder = BuildFilename(GetPersonalFolder(), "Scaneinang");
    if (!PathExists(folder))
        WriteDir(folder, 1);
    theOptions.Eingangsverzeichnis = folder;
    if (showMessage) {
        CString text;
        text.Format(StringTableText(1523), folder);
        AfxMessageBox(text, MB_OK);
    }
    SaveOptionsToRegistry(theOptions);
}
