#pragma once
// What the page store needs of the code above it, set at start-up: the scan-inbox pane, which shows
// itself when hidden and adds and selects a stored inbox page, and the document files' image-to-PDF
// writer. An empty hook does nothing; without the PDF writer no PDF page can be written.

#include "platform/CString.h"

#include <functional>

struct ScanStoreHooks
{
    std::function<void(const CString& path)> addScannedFile;
    // 1 when the PDF was written from all pages of the image (TIF, PNG or JPG).
    std::function<int(const CString& sourceImage, const CString& pdfPath)> convertImageFileToPdf;
};

ScanStoreHooks& GetScanStoreHooks();
