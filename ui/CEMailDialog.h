#pragma once
// The parameter object of the e-mail dialog: recipient, subject and text of a mail.

#include "platform/CObject.h"
#include "platform/CString.h"

class CEMailDialog : public CObject
{
    DECLARE_SERIAL(CEMailDialog)

public:
    void Serialize(CArchive& archive) override;

    virtual CString GetRecipient() const { return m_Recipient; }
    virtual void SetRecipient(const CString& text) { m_Recipient = text; }
    virtual CString GetSubject() const { return m_Subject; }
    virtual void SetSubject(const CString& text) { m_Subject = text; }
    virtual CString GetText() const { return m_Text; }
    virtual void SetText(const CString& text) { m_Text = text; }
    virtual void ResetToDefaults();
    virtual CEMailDialog* Clone() const;

    // On Ok recipient, subject and text go back into the object and the answer is true.
    static bool Edit(CEMailDialog* object);

private:
    CString m_Recipient;
    CString m_Subject;
    CString m_Text;
    int m_CurrentSchema = 1;
    int m_StoreSchema = 1;
};
