#include "files/CTimeout.h"

CTimeout::CTimeout() : m_Start(COleDateTime::GetCurrentTime()) {}

CTimeout::CTimeout(int seconds) : m_Start(COleDateTime::GetCurrentTime()), m_nSeconds(seconds) {}

void CTimeout::Start()
{
    m_Start = COleDateTime::GetCurrentTime();
    m_bActive = TRUE;
}

bool CTimeout::IsExpired() const
{
    if (!m_bActive)
        return false;
    // A span beyond the representable range is invalid but its value counts all the same.
    const COleDateTimeSpan span = COleDateTime::GetCurrentTime() - m_Start;
    return span.GetTotalSeconds() > GetSeconds();
}
