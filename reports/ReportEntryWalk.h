#pragma once
// The walk over a report's entries that every pass and renderer shares: in list order, the count read
// again before every step, elements that are no report entry skipped; an exception of the program's
// kind ends the walk and is dropped, as a half-drawn or half-written report is still worth keeping.

#include "platform/CException.h"
#include "platform/CObArray.h"
#include "reports/CBerichteintrag.h"

template <class Visit> void WalkReportEntries(CObArray* entries, Visit visit)
{
    if (!entries)
        return;
    try {
        for (int i = 0; i < entries->GetSize(); ++i) {
            if (auto* entry = dynamic_cast<CBerichteintrag*>(entries->GetAt(i)))
                visit(*entry);
        }
    } catch (const CException&) {
    }
}
