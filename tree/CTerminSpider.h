#pragma once
// Sent over a subtree by the calendar when it fills its days: every document file reached adds its
// dates to the calendar.

#include "platform/COleDateTime.h"
#include "platform/CString.h"
#include "tree/CSpider.h"

#include <functional>

class CTreeEntry;

class CTerminSpider : public CSpider
{
    VELK_MESSAGE_CLASS(CTerminSpider)
public:
    // Puts one dated entry on its day: date, time text, title, entry, flag. Set by the calendar pane.
    using AddEntryFunction =
        std::function<void(const COleDateTime& date, const CString& time, const CString& title, CTreeEntry* entry, int flag)>;
    AddEntryFunction m_AddEntry;
};
