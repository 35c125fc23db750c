#pragma once
// The condition visitor of an export: handed to a definition with one record and a set result flag, it
// comes back with the flag cleared when any condition of any field fails for the record.

#include "exchange/ExportVisitorTypeIds.h"
#include "tree/CSpider.h"

class CTreeEntry;

class CspExportBedingung : public CSpider
{
public:
    int GetClassId() override { return ExportConditionVisitorTypeId(); }
    CString GetName() override { return "CspExportBedingung"; }

    virtual int GetResult() { return m_Result; }
    virtual void SetResult(int value) { m_Result = value; }
    virtual CTreeEntry* GetRecord() { return m_Record; }
    virtual void SetRecord(CTreeEntry* record) { m_Record = record; }
    virtual CString GetFeldname() { return m_Feldname; }
    virtual void SetFeldname(const CString& value) { m_Feldname = value; }

private:
    int m_Result = 1;
    CTreeEntry* m_Record = nullptr;
    CString m_Feldname;
};
