#pragma once
// What the OLE date texts need of a locale: the short date and the time picture in the system's
// picture language ("dd.MM.yyyy", "h:mm:ss tt"), the day/month order for reading, and the AM/PM
// designators.

#include "platform/CString.h"
#include "platform/WinTypes.h"

struct OleDateLocale
{
    CString shortDate;  // "dd.MM.yyyy"
    CString timeFormat; // "HH:mm:ss"
    CString am;         // "AM"; empty where the clock runs to 24
    CString pm;
    bool monthFirst = false; // the short date reads month before day
    bool yearFirst = false;  // the short date reads year first
    int firstDayOfWeek = 0;  // 0 Monday up to 6 Sunday
    int firstWeekOfYear = 0; // 0 the week of 1 January, 1 the first full week, 2 the first with four days
};

// The locale of an identifier: the user's (0x400) and the system's (0x800) locale are the user's
// locale record (platform/CLocaleInfo.h); 1031 de-DE, 1033 en-US, 2057 en-GB and 1036 fr-FR name those
// locales; any other identifier reads as the user's locale.
OleDateLocale OleDateLocaleFor(DWORD lcid);
