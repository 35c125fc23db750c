#pragma once
// The data of the about box: the program's version text and the build date and time. The constructor
// fills both; Run shows them in the dialog over a parent window.

#include "platform/CObject.h"
#include "platform/CString.h"

class QWidget;

class CAboutbox : public CObject
{
    DECLARE_SERIAL(CAboutbox)

public:
    CAboutbox();

    // Reading ignores the stored number and fills the texts anew (outside the copy archive); storing
    // writes nothing.
    void Serialize(CArchive& archive) override;

    virtual CString GetVersion() const { return m_Version; }
    virtual void SetVersion(const CString& text) { m_Version = text; }
    virtual CString GetDatum() const { return m_Datum; }
    virtual void SetDatum(const CString& text) { m_Datum = text; }
    // Shows the dialog modally; on OK its texts come back and the answer is TRUE.
    virtual BOOL Run(QWidget* parent);
    virtual void Refill();

private:
    CString m_Version;
    CString m_Datum;
};

// The build date as the compiler writes it ("Nov 20 2026") and the time ("10:26:30") as one text:
// "20.11.2026 10:26:30".
CString BuildDateTimeText(const CString& compilerDate, const CString& compilerTime);
