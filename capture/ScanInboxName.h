#pragma once
// The names of pages in the scan inbox: "B", the number with at least 6 digits, and the extension,
// from B000001 to B999999.

#include "platform/CString.h"

#include <QStringList>
#include <functional>

inline constexpr int lastScanInboxNumber = 999999;

// The name of the number with the extension (its leading "." included).
CString ScanInboxName(int number, const CString& extension);
// The path of the lowest free number in the folder, empty when every number is taken. A number is taken
// when a file or folder of its name exists in any letter case; with a second extension it is also
// taken when a file of that extension exists (the page is written under it).
CString NextFreeScanInboxName(const CString& folder, const CString& extension,
                              const CString& writtenExtension = CString());

// The names in a folder as the search sees them; tests replace the listing (an inbox with every number
// taken); null restores the folder's own.
using ScanInboxListing = std::function<QStringList(const CString& folder)>;
void SetScanInboxListing(ScanInboxListing listing);
