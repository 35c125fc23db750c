#pragma once
// The parameter object of the folder-name dialog: the name of a new sub-folder and the folder path
// made from it.

#include "platform/CObject.h"
#include "platform/CString.h"

class CEingabe_Ordnername : public CObject
{
    DECLARE_SERIAL(CEingabe_Ordnername)

public:
    void Serialize(CArchive& archive) override;

    virtual CString GetName() const { return m_Name; }
    virtual void SetName(const CString& name) { m_Name = name; }
    virtual CString GetPath() const { return m_Path; }
    virtual void SetPath(const CString& path) { m_Path = path; }
    virtual void ResetToDefaults();
    virtual CEingabe_Ordnername* Clone() const;

    // On Ok the name and the path go back into the object and the answer is true.
    static bool Edit(CEingabe_Ordnername* object);

private:
    CString m_Name;
    CString m_Path;
    int m_Spare = 0;
    int m_CurrentSchema = 1;
    int m_StoreSchema = 1;
};
