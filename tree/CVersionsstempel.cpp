/*
 * Stores and loads the two dates and four numbers behind a schema number; m_CurrentVersion is not
 * archived.
 */
#include "tree/CVersionsstempel.h"

#include "files/ArchiveClone.h"
#include "platform/CArchive.h"

IMPLEMENT_SERIAL(CVersionsstempel, CObject, 1)

void CVersionsstempel::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        if (m_StoreVersion != 1)
            return;
        // Both dates come before the numbers, unlike the order of the members; the reading line
        // below must keep the same order.
        archive << 1 << m_Date1 << m_Date2 << m_Number1 << m_Number2 << m_Number3 << m_Number4;
        return;
    }
    int schema = 0;
    archive >> schema;
    // For an unknown schema the fields keep their values.
    if (schema != 1)
        return;
    archive >> m_Date1 >> m_Date2 >> m_Number1 >> m_Number2 >> m_Number3 >> m_Number4;
    if (GetKeepSchemaFlag())
        m_StoreVersion = schema;
}

void CVersionsstempel::Reset()
{
    m_CurrentVersion = 1;
    m_Number1 = 0;
    m_Number2 = 0;
    m_Number3 = 0;
    m_Number4 = 0;
}

CVersionsstempel* CVersionsstempel::Clone()
{
    return static_cast<CVersionsstempel*>(CloneThroughArchive(this));
}
