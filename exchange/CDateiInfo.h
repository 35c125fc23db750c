#pragma once
// The request for the text file of an exchange definition: the definition that receives it first gives
// its file name (and, for an import, its separator). The export run sends it to its own definition.

#include "tree/CToTop.h"

class CDateiInfo : public CToTop
{
    VELK_MESSAGE_CLASS(CDateiInfo)
public:
    CString GetName() override { return "CDateiInfo"; }

    virtual CString GetDateiname() { return m_Dateiname; }
    virtual void SetDateiname(const CString& value) { m_Dateiname = value; }
    virtual char GetTrennzeichen() { return m_Trennzeichen; }
    virtual void SetTrennzeichen(char value) { m_Trennzeichen = value; }

    // Set by the definition that answered: the request then climbs no further, so that a definition
    // nested below another can never take the outer one's file.
    bool IsAnswered() const { return m_Answered; }
    void SetAnswered() { m_Answered = true; }

private:
    CString m_Dateiname;
    char m_Trennzeichen = 0;
    bool m_Answered = false;
};
