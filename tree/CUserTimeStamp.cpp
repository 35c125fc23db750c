/*
 * Stores and loads the stamp behind a schema number; m_Second stays out of the archive.
 */
#include "tree/CUserTimeStamp.h"

#include "files/ArchiveClone.h"
#include "platform/CArchive.h"

IMPLEMENT_SERIAL(CUserTimeStamp, CObject, 1)

void CUserTimeStamp::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        // With another store schema nothing is written, not even the schema number.
        if (m_StoreSchema != 1)
            return;
        archive << 1 << m_Stamp;
        return;
    }
    int schema = 0;
    archive >> schema;
    // An unknown schema leaves the stamp unchanged, with the schema number already read.
    if (schema != 1)
        return;
    archive >> m_Stamp;
    if (GetKeepSchemaFlag())
        m_StoreSchema = schema;
}

void CUserTimeStamp::Reset()
{
    m_Stamp = 0;
    m_Second = 1;
}

CUserTimeStamp* CUserTimeStamp::Clone()
{
    return static_cast<CUserTimeStamp*>(CloneThroughArchive(this));
}
