#pragma once
// The line visitor of an export: handed to a definition with one record, it collects the record's line
// (without its line end) in the output, one exported field after the other.

#include "exchange/ExportVisitorTypeIds.h"
#include "tree/CSpider.h"

class CArchive;
class CTreeEntry;

class CspExportZeile : public CSpider
{
public:
    int GetClassId() override { return ExportLineVisitorTypeId(); }
    CString GetName() override { return "CspExportZeile"; }

    virtual CArchive* GetOutput() { return m_Output; }
    virtual void SetOutput(CArchive* output) { m_Output = output; }
    virtual CTreeEntry* GetRecord() { return m_Record; }
    virtual void SetRecord(CTreeEntry* record) { m_Record = record; }
    virtual int GetErsteSpalte() { return m_ErsteSpalte; }
    virtual void SetErsteSpalte(int value) { m_ErsteSpalte = value; }
    virtual CString GetTrennzeichen() { return m_Trennzeichen; }
    virtual void SetTrennzeichen(const CString& value) { m_Trennzeichen = value; }
    virtual int GetAnfuehrungszeichen() { return m_Anfuehrungszeichen; }
    virtual void SetAnfuehrungszeichen(int value) { m_Anfuehrungszeichen = value; }

private:
    CArchive* m_Output = nullptr;
    CTreeEntry* m_Record = nullptr;
    int m_ErsteSpalte = 1;
    CString m_Trennzeichen;
    int m_Anfuehrungszeichen = 0;
};
