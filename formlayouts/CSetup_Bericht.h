#pragma once
// The requests of a report preview: the offer of its report to the ancestors, so that one of them can
// fill it, and the question for an error text. No entry answers either.

#include "tree/CToTop.h"

class CBericht;

class CSetup_Bericht : public CToTop
{
    VELK_MESSAGE_CLASS(CSetup_Bericht)
public:
    CString GetName() override { return "CSetup_Bericht"; }

    virtual CBericht* GetReport() { return m_Report; }
    virtual void SetReport(CBericht* report) { m_Report = report; }
    virtual CString GetText() { return m_Text; }
    virtual void SetText(const CString& text) { m_Text = text; }

private:
    CBericht* m_Report = nullptr; // not owned
    CString m_Text;
};

class CBerichtsErrorText : public CToTop
{
    VELK_MESSAGE_CLASS(CBerichtsErrorText)
public:
    CString GetName() override { return "CBerichtsErrorText"; }

    virtual CString GetErrorText() { return m_ErrorText; }
    virtual void SetErrorText(const CString& text) { m_ErrorText = text; }

private:
    CString m_ErrorText;
};
