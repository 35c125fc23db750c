/*
 * Hands capture one host object that forwards its calls to the scan-inbox pane and the document
 * functions.
 */
#include "app/CaptureHostInstall.h"

#include "capture/CaptureHost.h"
#include "documents/CDokumentendatei.h"
#include "documents/DocumentOcrText.h"
#include "documents/DocumentRecognition.h"
#include "documents/ImagePdfWriter.h"
#include "panes/CVerzeichnisbaum.h"

namespace {

class ApplicationCaptureHost final : public CaptureHost
{
public:
    void AddScannedFile(const CString& path) override
    {
        CVerzeichnisbaum* pane = GetScanInboxPane();
        if (!pane)
            return;
        // A pane tabbed behind another does not count as hidden and is not raised.
        if (pane->isHidden()) {
            pane->show();
            pane->raise();
        }
        pane->AddScannedFile(path);
    }

    int ConvertImageFileToPdf(const CString& sourceImage, const CString& pdfPath) override
    {
        // The leading :: picks the free function; without it the method would call itself.
        return ::ConvertImageFileToPdf(sourceImage, pdfPath);
    }

    CString GetDocumentOcrText(CTreeEntry* entry) override
    {
        auto* document = dynamic_cast<CDokumentendatei*>(entry);
        return document ? ::GetDocumentOcrText(*document) : CString();
    }

    void OcrUnrecognizedDocuments(CTreeEntry* entry, bool oneBatch) override
    {
        ::OcrUnrecognizedDocuments(entry, oneBatch);
    }
};

} // namespace

void InstallCaptureHost()
{
    // Static, so that the pointer handed on stays valid after this function returns.
    static ApplicationCaptureHost host;
    SetCaptureHost(&host);
}
