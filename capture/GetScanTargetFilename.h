#pragma once
// Which file a scanned page becomes: the pending re-scan of a document page, else the file the first
// folder above the marked entry names (with its new document entry), else the next free name in the
// scan inbox.

#include "platform/CString.h"

// The full path to write, empty when there is none (with the message of a full inbox). toInbox: a
// scan-inbox name; isRescan: the pending re-scan, whose flag is cleared by taking it.
CString GetScanTargetFilename(bool grayscale, int bitsPerPixel, bool& toInbox, bool& isRescan);
// The normalised folder of the scan inbox ("Eingangsverzeichnis").
CString ScanInboxFolder();
