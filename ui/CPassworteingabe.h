#pragma once
// The parameter object of the password prompt: the prompt shown as the dialog's title and the
// password typed. Nothing of it is ever stored.

#include "platform/CObject.h"
#include "platform/CString.h"

#include <cstdint>

class QWidget;

class CPassworteingabe : public CObject
{
    DECLARE_SERIAL(CPassworteingabe)

public:
    // Stores nothing; loading reads one number and, in a copy archive, resets the object.
    void Serialize(CArchive& archive) override;

    virtual CString GetPrompt() const { return m_Prompt; }
    virtual void SetPrompt(const CString& prompt) { m_Prompt = prompt; }
    virtual CString GetPassword() const { return m_Password; }
    virtual void SetPassword(const CString& password) { m_Password = password; }
    // Shows the prompt; on Ok the password goes into the object and the answer is true.
    virtual bool Edit(QWidget* parent);
    virtual void ResetToDefaults();

private:
    CString m_Prompt;
    CString m_Password;
    std::intptr_t m_Reserved = 0;
};
