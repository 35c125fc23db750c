#pragma once
// The page that "Seite erneut scannen" asked for: while the flag is set, the next scanned page is
// written over the file instead of becoming a new document, and the flag is cleared. The document is
// not owned; when it is deleted, the target is dropped as a whole. User-interface thread only.

#include "platform/CString.h"

class CTreeEntry;

struct RescanTarget
{
    bool active = false;
    CTreeEntry* document = nullptr;
    CString filePath;
};

RescanTarget GetRescanTarget();
// Sets the flag with the document and the file its page is written to.
void SetRescanTarget(CTreeEntry* document, const CString& filePath);
void ClearRescanTarget();
