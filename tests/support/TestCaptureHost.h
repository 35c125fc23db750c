#pragma once
// The capture host of a test: each operation calls the test's function, and does nothing (no text,
// nothing written) while that is empty.

#include "capture/CaptureHost.h"
#include "tests/support/ScopedHost.h"

#include <functional>

class TestCaptureHost final : public ScopedHost<CaptureHost, SetCaptureHost>
{
public:
    std::function<void(const CString& path)> addScannedFile;
    std::function<int(const CString& sourceImage, const CString& pdfPath)> convertImageFileToPdf;
    std::function<CString(CTreeEntry* document)> getDocumentOcrText;
    std::function<void(CTreeEntry* entry, bool oneBatch)> ocrUnrecognizedDocuments;

    void AddScannedFile(const CString& path) override
    {
        if (addScannedFile)
            addScannedFile(path);
    }
    int ConvertImageFileToPdf(const CString& sourceImage, const CString& pdfPath) override
    {
        return convertImageFileToPdf ? convertImageFileToPdf(sourceImage, pdfPath) : 0;
    }
    CString GetDocumentOcrText(CTreeEntry* document) override
    {
        return getDocumentOcrText ? getDocumentOcrText(document) : CString();
    }
    void OcrUnrecognizedDocuments(CTreeEntry* entry, bool oneBatch) override
    {
        if (ocrUnrecognizedDocuments)
            ocrUnrecognizedDocuments(entry, oneBatch);
    }
};
