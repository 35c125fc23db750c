#pragma once
// One dated row of the calendar as an entry reported it: the moment, the time and status texts, the
// reporting entry (not owned) and its done flag.

#include "platform/COleDateTime.h"
#include "platform/CString.h"

class CTreeEntry;

struct CTerminEintrag
{
    COleDateTime m_Datum;
    CString m_Zeit;
    CString m_Status;
    CTreeEntry* m_Entry = nullptr;
    int m_Erledigt = 0;
};
