#pragma once
// The parameter object of the file-name dialog: the caller fills it, calls Edit and reads the name
// back when Edit answers true.

#include "platform/CObject.h"
#include "platform/CString.h"

class CEingabe_Dateiname : public CObject
{
    DECLARE_SERIAL(CEingabe_Dateiname)

public:
    void Serialize(CArchive& archive) override;

    virtual CString GetName() const { return m_Name; }
    virtual void SetName(const CString& name) { m_Name = name; }
    virtual void ResetToDefaults();
    // A copy through a copy archive; the caller owns it.
    virtual CEingabe_Dateiname* Clone() const;

    // Shows the dialog for the object; on Ok the name goes back into it and the answer is true.
    static bool Edit(CEingabe_Dateiname* object);

private:
    CString m_Name;
    int m_CurrentSchema = 1;
    int m_StoreSchema = 1;
};
