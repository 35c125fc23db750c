#pragma once
// The parameter object of the new-password dialog: the password and its repetition. Nothing of it is
// ever stored.

#include "platform/CObject.h"
#include "platform/CString.h"

#include <cstdint>

class QWidget;

class CNeues_Passwort : public CObject
{
    DECLARE_SERIAL(CNeues_Passwort)

public:
    // Stores nothing; loading reads one number and, in a copy archive, resets the object.
    void Serialize(CArchive& archive) override;

    virtual CString GetPassword() const { return m_Password; }
    virtual void SetPassword(const CString& password) { m_Password = password; }
    virtual CString GetRepetition() const { return m_Repetition; }
    virtual void SetRepetition(const CString& repetition) { m_Repetition = repetition; }
    // Asks for the new password twice; on Ok both texts go into the object and the answer is true.
    virtual bool Edit(QWidget* parent);
    virtual void ResetToDefaults();

private:
    CString m_Password;
    CString m_Repetition;
    std::intptr_t m_Reserved = 0;
};
