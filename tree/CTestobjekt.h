#pragma once
// The test double of the comparison and copy functions: a text and a value in schema 1.

#include "platform/CObject.h"
#include "platform/CString.h"

class CTestobjekt : public CObject
{
    DECLARE_SERIAL(CTestobjekt)
public:
    void Serialize(CArchive& archive) override;
    virtual void Reset();
    // A new equal object made through a copy archive; the caller owns it.
    virtual CTestobjekt* Clone();

    CString m_Text;
    int m_Value = 0;
    int m_CurrentVersion = 1;
    int m_StoreVersion = 1;
};
