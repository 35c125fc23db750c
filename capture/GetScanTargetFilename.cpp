/*
 * Chooses the file for a scanned page by trying three sources in order, where the first that
 * yields a path ends the search. The two flags start as for an inbox page and change only when an
 * earlier source answers.
 */
#include "capture/GetScanTargetFilename.h"

#include "capture/RescanTarget.h"
#include "capture/ScanInboxName.h"
#include "capture/ScanPageFormat.h"
#include "files/PathFunctions.h"
#include "options/COptions.h"
#include "platform/MessageBox.h"
#include "tree/CTreeEntry.h"
#include "tree/CurrentTreeEntry.h"
#include "tree/TreeRequests.h"

CString ScanInboxFolder()
{
    CString drive, folder, name, extension;
    // The file name only completes the path for splitting; drive and folder are joined again
    // without it.
    SplitPath(BuildFilename(CString(theOptions.Eingangsverzeichnis), "B000001.tif"), drive, folder, name,
              extension);
    return drive + folder;
}

CString GetScanTargetFilename(bool grayscale, int bitsPerPixel, bool& toInbox, bool& isRescan)
{
    toInbox = true;
    isRescan = false;
    const RescanTarget rescan = GetRescanTarget();
    if (rescan.active) {
        // The local copy keeps the path, and clearing now stops the next page from replacing the
        // same file.
        ClearRescanTarget();
        toInbox = false;
        isRescan = true;
        return rescan.filePath;
    }

    if (CTreeEntry* marked = GetCurrentTreeEntry()) {
        CGetNextFilename request;
        request.SetDepth(bitsPerPixel);
        request.SetGrey(grayscale ? 1 : 0);
        marked->AcceptToTop(&request);
        // An empty text means that no entry on the way up named a file, so the inbox is used.
        if (!request.GetText1().IsEmpty()) {
            toInbox = false;
            return request.GetText1();
        }
    }

    const CString extension = NewScanNameExtension(bitsPerPixel, grayscale);
    const CString written = "." + ScanPageFormatExtension(NewScanPageFormat(bitsPerPixel, grayscale));
    // With a full inbox the result is empty while toInbox stays true, so callers must check the
    // path.
    const CString target = NextFreeScanInboxName(ScanInboxFolder(), extension, written);
    if (target.IsEmpty())
        AfxMessageBox("Im Scaneingangsverzeichnis sind keine freien Dateinamen mehr verfügbar.", MB_OK);
    return target;
}
