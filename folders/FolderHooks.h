#pragma once
// What the folders need of the panes above them, registered by the application at start-up. Unset,
// each answers "not there": no calendar is shown and no dates are taken.

#include <functional>

class CTreeEntry;

using CalendarShownFunction = std::function<bool()>;
using TakeDatesIntoCalendarFunction = std::function<void(CTreeEntry* document)>;

// Whether the calendar pane exists and is shown.
void SetCalendarShownFunction(CalendarShownFunction function);
bool IsCalendarShown();
// The calendar takes the dates of the document (a visit of the calendar's visitor).
void SetTakeDatesIntoCalendarFunction(TakeDatesIntoCalendarFunction function);
void TakeDatesIntoCalendar(CTreeEntry* document);
