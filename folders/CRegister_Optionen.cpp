/*
 * Stores, resets and copies the options for generating index tabs. Writing and reading use one
 * fixed field order behind a leading schema number, and Clone relies on the same pair.
 */
#include "folders/CRegister_Optionen.h"

#include "files/ArchiveClone.h"
#include "platform/CArchive.h"

IMPLEMENT_SERIAL(CRegister_Optionen, CObject, 1)

void CRegister_Optionen::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        archive << 1 << m_Alphabetisch << m_Zahlen << m_Text_vor << m_von << m_bis << m_Text_nach
                << m_Monatsnamen;
        return;
    }
    int schema = 0;
    archive >> schema;
    // With any schema but 1 the fields keep their values and nothing more is read.
    if (schema != 1)
        return;
    if (GetKeepSchemaFlag())
        m_StoreVersion = schema;
    archive >> m_Alphabetisch >> m_Zahlen >> m_Text_vor >> m_von >> m_bis >> m_Text_nach >> m_Monatsnamen;
}

void CRegister_Optionen::ResetToDefaults()
{
    m_Alphabetisch = 0;
    m_Zahlen = 0;
    m_Monatsnamen = 0;
    m_Text_vor = CString();
    m_Text_nach = CString();
    m_von = 0;
    m_bis = 10;
    m_CurrentVersion = 1;
}

CRegister_Optionen* CRegister_Optionen::Clone() const
{
    return static_cast<CRegister_Optionen*>(CloneThroughArchive(this));
}
