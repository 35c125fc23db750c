/*
 * Stores a number and two texts behind a schema number and reads them back in the same order,
 * which must stay equal on both sides.
 */
#include "ui/CVerzeichnisPfad.h"

#include "files/ArchiveClone.h"
#include "platform/CArchive.h"

IMPLEMENT_SERIAL(CVerzeichnisPfad, CObject, 1)

void CVerzeichnisPfad::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        if (m_StoreSchema != 1)
            return;
        archive << 1 << m_Number << m_SecondText << m_FirstText;
        return;
    }
    int schema = 0;
    archive >> schema;
    // An unknown schema leaves the members as they were.
    if (schema != 1)
        return;
    archive >> m_Number >> m_SecondText >> m_FirstText;
    // With the flag set, a loaded object can be stored again even if its store schema was
    // different.
    if (GetKeepSchemaFlag())
        m_StoreSchema = 1;
}

void CVerzeichnisPfad::ResetToDefaults()
{
    m_FirstText = CString();
    m_SecondText = CString();
    m_Number = 0;
    m_CurrentSchema = 1;
}

CVerzeichnisPfad* CVerzeichnisPfad::Clone() const
{
    return static_cast<CVerzeichnisPfad*>(CloneThroughArchive(this));
}
