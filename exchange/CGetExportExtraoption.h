#pragma once
// The request for the captions of an export definition's three extra options; an empty caption hides
// the option. No entry of the program answers it.

#include "tree/CToTop.h"

class CGetExportExtraoption : public CToTop
{
    VELK_MESSAGE_CLASS(CGetExportExtraoption)
public:
    CString GetName() override { return "CGetExportExtraoption"; }

    virtual CString GetExtra1() { return m_Extra1; }
    virtual void SetExtra1(const CString& value) { m_Extra1 = value; }
    virtual CString GetExtra2() { return m_Extra2; }
    virtual void SetExtra2(const CString& value) { m_Extra2 = value; }
    virtual CString GetExtra3() { return m_Extra3; }
    virtual void SetExtra3(const CString& value) { m_Extra3 = value; }

private:
    CString m_Extra1;
    CString m_Extra2;
    CString m_Extra3;
};
