#pragma once
// A visitor that runs under a progress window (CTreeEntry::AcceptWithProgress): a first pass only
// counts, the second does the work and moves the bar.

#include "platform/CString.h"
#include "tree/CSpider.h"

class CProgressWnd;

class CSpiderWithProgress : public CSpider
{
public:
    virtual CString GetTitle() { return m_Title; }
    virtual void SetTitle(const CString& title) { m_Title = title; }
    virtual int GetCounter() { return m_Counter; }
    virtual void SetCounter(int counter) { m_Counter = counter; }
    // While set, the entries only count what they would do.
    virtual int GetCountOnly() { return m_CountOnly; }
    virtual void SetCountOnly(int countOnly) { m_CountOnly = countOnly; }
    // The window of the running visit; null outside it.
    virtual CProgressWnd* GetProgressWnd() { return m_ProgressWnd; }
    virtual void SetProgressWnd(CProgressWnd* window) { m_ProgressWnd = window; }

private:
    CString m_Title;
    int m_Counter = 0;
    int m_CountOnly = 0;
    CProgressWnd* m_ProgressWnd = nullptr;
};
