#pragma once
// What capture needs of the code above it, installed once by the application at start-up: the
// scan-inbox pane, which shows itself when hidden and adds and selects a stored inbox page, the
// document files' image-to-PDF writer, and for the prompt-template pane the recognised text of a
// document and the text recognition of the unrecognised documents at and below an entry.
// Without a host (a debug build stops at the call) no page goes to the inbox, no PDF page is written,
// no text is given and nothing is recognised.

#include "platform/CString.h"

class CTreeEntry;

class CaptureHost
{
public:
    virtual ~CaptureHost() = default;
    virtual void AddScannedFile(const CString& path) = 0;
    // 1 when the PDF was written from all pages of the image (TIF, PNG or JPG).
    virtual int ConvertImageFileToPdf(const CString& sourceImage, const CString& pdfPath) = 0;
    // The document file's recognised text, its follow-on pages' joined with CR LF.
    virtual CString GetDocumentOcrText(CTreeEntry* document) = 0;
    // oneBatch lifts the per-run limit.
    virtual void OcrUnrecognizedDocuments(CTreeEntry* entry, bool oneBatch) = 0;
};

// Answers the host set before.
CaptureHost* SetCaptureHost(CaptureHost* host);
// The installed host for a call upward; null without one.
CaptureHost* GetCaptureHost();
