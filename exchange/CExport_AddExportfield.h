#pragma once
// The request with which an export definition asks its ancestors to fill its field list with fields for
// their record properties. No entry of the program answers it.

#include "tree/CToTop.h"

class CExport;
class CObArray;

class CExport_AddExportfield : public CToTop
{
    VELK_MESSAGE_CLASS(CExport_AddExportfield)
public:
    CString GetName() override { return "CExport_AddExportfield"; }

    virtual CExport* GetExport() { return m_Export; }
    virtual void SetExport(CExport* definition) { m_Export = definition; }
    virtual CObArray* GetExportfelder() { return m_Exportfelder; }
    virtual void SetExportfelder(CObArray* list) { m_Exportfelder = list; }

private:
    CExport* m_Export = nullptr;
    CObArray* m_Exportfelder = nullptr;
};
