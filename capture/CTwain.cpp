#include "capture/CTwain.h"

void CTwain::InitAppIdentity()
{
    m_AppIdentity = TwainIdentity();
}

bool CTwain::OpenSourceManager(QObject* /*parent*/)
{
    m_nConditionCode = TWCC_NODSM;
    return false;
}

bool CTwain::SelectSource()
{
    m_nConditionCode = TWCC_NODSM;
    return false;
}

bool CTwain::OpenSource()
{
    m_nConditionCode = TWCC_NODSM;
    return false;
}

bool CTwain::Acquire(int /*imageCount*/)
{
    m_nConditionCode = TWCC_NODSM;
    return false;
}

bool CTwain::ProcessEvent(const QEvent* /*message*/)
{
    return false;
}

CString TwainIdentityText(const CString& text)
{
    return text.Left(33);
}
