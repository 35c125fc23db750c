#pragma once
// What the date fields step: the mask that tells for each character of a date text whether it belongs
// to the day ('d'), the month ('m') or the year ('y'), and the step of one part by one.

#include "platform/COleDateTime.h"
#include "platform/CString.h"

// From the user's date pattern: "dd.mm.yyyy" with German settings.
CString BuildPlainDateMask();
// As BuildPlainDateMask; when the user's date text of the date is shorter than ten characters, a day
// or month below 10 (or a date that is not valid) takes one character.
CString BuildDateMask(const COleDateTime& date);

// The date moved by one day, month or year ('d', 'm', 'y') forward (+1) or back (-1); a month or year
// step keeps the day unless the target month is shorter, then its last day. Other parts leave the date.
COleDateTime StepDatePart(const COleDateTime& date, QChar part, int direction);

// The date tip of a date field: the weekday, the date when the text does not show it as the user's
// date text, and the distance from today in days (" [+1] "); none for today. The date-time field
// writes the distance with printf's "%+d".
CString DateTipText(const CString& text, const COleDateTime& date, bool printfOffset);
