/*
 * Stores the pair as schema number, first text, second text; both branches of Serialize must keep
 * that order.
 */
#include "files/CStringToString.h"

#include "files/ArchiveClone.h"
#include "platform/CArchive.h"

IMPLEMENT_SERIAL(CStringToString, CObject, 1)

void CStringToString::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        if (m_StoreSchema != 1)
            return;
        archive << 1 << m_First << m_Second;
        return;
    }
    int schema = 0;
    archive >> schema;
    if (schema != 1)
        return;
    archive >> m_First >> m_Second;
    // Kept once the object was read whole in its schema.
    if (GetKeepSchemaFlag())
        m_StoreSchema = schema;
}

// Clears the texts too, so calling it after loading would lose the pair; Serialize does not call
// it.
void CStringToString::ResetToDefaults()
{
    m_First.Empty();
    m_Second.Empty();
    m_Status = 1;
}

CStringToString* CStringToString::Clone()
{
    return static_cast<CStringToString*>(CloneThroughArchive(this));
}
