#pragma once
// The data of the "Ordnername" dialog: the name of a new parallel folder. Run shows the dialog over a
// parent window; on OK the edited name comes back and the answer is TRUE, on cancel it stays.

#include "platform/CObject.h"
#include "platform/CString.h"

class QWidget;

class CNameDesOrdners : public CObject
{
    DECLARE_SERIAL(CNameDesOrdners)

public:
    void Serialize(CArchive& archive) override;

    virtual CString GetName() const { return m_Name; }
    virtual void SetName(const CString& name) { m_Name = name; }
    virtual BOOL Run(QWidget* parent);
    virtual void ResetToDefaults() { m_Name.Empty(); }

    int GetStoreSchema() const { return m_StoreSchema; }
    int GetCurrentSchema() const { return m_CurrentSchema; }

private:
    CString m_Name;
    int m_StoreSchema = 1;
    int m_CurrentSchema = 1;
};
