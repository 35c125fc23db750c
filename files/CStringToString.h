#pragma once
// A pair of texts stored in the project file (class "CStringToString", schema 1).

#include "platform/CObject.h"
#include "platform/CString.h"

class CStringToString : public CObject
{
    DECLARE_SERIAL(CStringToString)
public:
    CStringToString() = default;

    void Serialize(CArchive& archive) override;

    virtual CString GetFirst() const { return m_First; }
    virtual void SetFirst(const CString& text) { m_First = text; }
    virtual CString GetSecond() const { return m_Second; }
    virtual void SetSecond(const CString& text) { m_Second = text; }
    virtual void ResetToDefaults();
    // A separate copy made through the archive; the caller owns it.
    virtual CStringToString* Clone();

    CString m_First;
    CString m_Second;
    int m_Status = 1;
    // The schema that Serialize writes.
    int m_StoreSchema = 1;
};
