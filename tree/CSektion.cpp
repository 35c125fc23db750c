/*
 * Callers poll two plain counters: Enter and WaitUntilFree sleep until m_Entered is zero, and each
 * Enter needs one Leave to let the next caller through.
 */
#include "tree/CSektion.h"

#include <QThread>

namespace {

void SleepStep()
{
    QThread::msleep(10);
}

} // namespace

void CSektion::WaitUntilFree()
{
    ++m_Waiting;
    while (m_Entered > 0)
        SleepStep();
    --m_Waiting;
    if (m_Waiting > 0)
        SleepStep();
}

void CSektion::Enter()
{
    ++m_Waiting;
    while (m_Entered > 0)
        SleepStep();
    --m_Waiting;
    ++m_Entered;
}

void CSektion::Leave()
{
    --m_Entered;
    if (m_Waiting > 0)
        SleepStep();
}

CSektion& GlobalSektion()
{
    static CSektion section;
    return section;
}
