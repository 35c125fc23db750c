#pragma once
// The user's regional settings as the program reads them from the system: number separators, the
// locale name, the short date picture and the calendar week rules. Chosen from VELK_LOCALE, else
// LC_ALL, LC_TIME, LANG ("de_DE.UTF-8" is de-DE); de-DE where none names a locale.

#include "platform/CString.h"

struct CLocaleInfo
{
    CString name;            // "de-DE"
    QChar decimalSeparator;  // ","
    QChar groupSeparator;    // "."
    CString shortDate;       // "dd.MM.yyyy", in the system's picture language
    CString timeFormat;      // "HH:mm:ss"
    int firstDayOfWeek = 0;  // 0 Monday ... 6 Sunday
    int firstWeekOfYear = 0; // 0 the week of 1 January, 1 the first full week, 2 the first week of four days
};

// The record of a locale name ("de-DE", "de_DE.UTF-8", "en-GB"); de-DE, en-US, en-GB and fr-FR from
// the program's own table, other names from Qt's locale data, de-DE for an empty or "C" name.
CLocaleInfo LocaleInfoFor(const CString& localeName);
// The user's locale as the environment names it now.
CLocaleInfo UserLocaleInfo();
// The locale name the environment gives ("de-DE").
CString UserLocaleTagFromEnvironment();
