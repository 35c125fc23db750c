#pragma once
// Whether a file made from another is still current: its time is later, or the same within half a
// second (file systems keep times at different precisions).

#include "platform/COleDateTime.h"

// True when the first date is later than the second, or both are valid and less than half a second
// apart, or both are null.
bool IsLaterOrEqual(const COleDateTime& first, const COleDateTime& second);
