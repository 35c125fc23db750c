#pragma once
// The AI result of one document, posted by the workers with WM_APP+211. The receiver owns it.

#include "platform/CString.h"

#include <memory>

struct KiResult
{
    CString documentPath;
    CString resultText;
    CString errorText;
    // 1 as created, 0 after a successful analysis.
    int status = 1;
    // The analysis was started at all.
    unsigned char started = 0;
    unsigned char resultPresent = 0;
};

// A new record with empty texts, status 1 and both flags 0, replacing what the owner held.
void NewKiResult(std::unique_ptr<KiResult>& owner);
// Frees the record the owner holds; nothing for none.
void DeleteKiResult(std::unique_ptr<KiResult>& owner);
