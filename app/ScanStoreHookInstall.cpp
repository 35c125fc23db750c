/*
 * Fills the two slots of the shared hook object, so that the capture code reaches the pane and the
 * PDF writer without including them; while no pane exists, the first hook does nothing.
 */
#include "app/ScanStoreHookInstall.h"

#include "capture/ScanStoreHooks.h"
#include "documents/ImagePdfWriter.h"
#include "panes/CVerzeichnisbaum.h"

void InstallScanStoreHooks()
{
    ScanStoreHooks& hooks = GetScanStoreHooks();
    hooks.addScannedFile = [](const CString& path) {
        CVerzeichnisbaum* pane = GetScanInboxPane();
        if (!pane)
            return;
        if (pane->isHidden()) {
            pane->show();
            pane->raise();
        }
        pane->AddScannedFile(path);
    };
    hooks.convertImageFileToPdf = [](const CString& sourceImage, const CString& pdfPath) {
        return ConvertImageFileToPdf(sourceImage, pdfPath);
    };
}
