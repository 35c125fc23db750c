#pragma once
// The request with which an export run asks the ancestors of its definition to write the data lines.
// An ancestor that answers it hands a line visitor (and, when it tests records, a condition visitor)
// per record to the definition; no entry of the program answers it, so the file keeps its header alone.

#include "tree/CToTop.h"

class CArchive;
class CExport;

class CDoExport : public CToTop
{
    VELK_MESSAGE_CLASS(CDoExport)
public:
    CString GetName() override { return "CDoExport"; }

    virtual CExport* GetExport() { return m_Export; }
    virtual void SetExport(CExport* definition) { m_Export = definition; }
    virtual CString GetTrennzeichen() { return m_Trennzeichen; }
    virtual void SetTrennzeichen(const CString& value) { m_Trennzeichen = value; }
    virtual CArchive* GetOutput() { return m_Output; }
    virtual void SetOutput(CArchive* output) { m_Output = output; }
    virtual int GetAnfuehrungszeichen() { return m_Anfuehrungszeichen; }
    virtual void SetAnfuehrungszeichen(int value) { m_Anfuehrungszeichen = value; }
    virtual int GetExtra1() { return m_Extra1; }
    virtual void SetExtra1(int value) { m_Extra1 = value; }
    virtual int GetExtra2() { return m_Extra2; }
    virtual void SetExtra2(int value) { m_Extra2 = value; }
    virtual int GetExtra3() { return m_Extra3; }
    virtual void SetExtra3(int value) { m_Extra3 = value; }

private:
    CExport* m_Export = nullptr;
    CString m_Trennzeichen;
    CArchive* m_Output = nullptr;
    int m_Anfuehrungszeichen = 0;
    int m_Extra1 = 0;
    int m_Extra2 = 0;
    int m_Extra3 = 0;
};
