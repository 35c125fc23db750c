#include "folders/FolderHooks.h"

namespace {

CalendarShownFunction& CalendarShown()
{
    static CalendarShownFunction function;
    return function;
}

TakeDatesIntoCalendarFunction& TakeDates()
{
    static TakeDatesIntoCalendarFunction function;
    return function;
}

} // namespace

void SetCalendarShownFunction(CalendarShownFunction function)
{
    CalendarShown() = std::move(function);
}

bool IsCalendarShown()
{
    return CalendarShown() ? CalendarShown()() : false;
}

void SetTakeDatesIntoCalendarFunction(TakeDatesIntoCalendarFunction function)
{
    TakeDates() = std::move(function);
}

void TakeDatesIntoCalendar(CTreeEntry* document)
{
    if (TakeDates() && document)
        TakeDates()(document);
}
