#pragma once
// Dates read from text: XML attributes, properties set by name, the date line of AI answers and what
// users type into date fields. Whatever cannot be read gives an invalid date.

#include "platform/COleDateTime.h"
#include "platform/CString.h"

// A date only, in the user's locale, then German, US and British forms, then year-month-day.
COleDateTime ParseDate(CString text);
// ParseDate, then the shortcuts of the date fields: "05" the 5th of this month, "0503" and "050327"
// or "05032027" in the locale's day/month order, "+3" and "-1" days from now.
COleDateTime ParseDateInput(CString text);
// ParseDateInput with the given locale date pattern ("%d.%m.%Y") in place of the user's.
COleDateTime ParseDateInput(CString text, const CString& localeDateOrder);
// A date with time of day in the user's locale.
COleDateTime TextToDateTime(CString text);
// The compiler's build date "Nov 20 2026" as "20.11.2026".
CString BuildDateToText(CString text);
