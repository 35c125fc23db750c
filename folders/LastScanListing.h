#pragma once
// The listing of the folder scanned last, kept for the fill of that folder's items that follows its
// scan: the fill takes it (once) and learns from it which files are there without a look at each.

#include "documents/DocumentFillScope.h"

class COrdner;
class ScannedDirectory;

void KeepLastScanListing(const COrdner* folder, const ScannedDirectory& scanned);
// The listing when the folder was the last one scanned; nothing otherwise. Either way none is kept.
DocumentFillScope::ScannedEntries TakeLastScanListing(const COrdner* folder);
