/*
 * Stores the array as a schema number followed by what CObArray writes, and reads it back in the
 * same order. Clone goes through an archive as well, so a change to Serialize must keep both
 * branches matched.
 */
#include "files/CStringTable.h"

#include "files/ArchiveClone.h"
#include "platform/CArchive.h"

IMPLEMENT_SERIAL(CStringTable, CObArray, 1)

void CStringTable::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        if (m_StoreSchema != 1)
            return;
        archive << 1;
        CObArray::Serialize(archive);
        return;
    }
    int schema = 0;
    archive >> schema;
    if (schema != 1)
        return;
    CObArray::Serialize(archive);
    // Kept once the object was read whole in its schema.
    if (GetKeepSchemaFlag())
        m_StoreSchema = schema;
    if (!archive.IsCopyArchive())
        ResetToDefaults();
}

// Serialize calls this after the elements are read, so it must not clear them.
void CStringTable::ResetToDefaults()
{
    m_Status = 1;
}

CStringTable* CStringTable::Clone()
{
    return static_cast<CStringTable*>(CloneThroughArchive(this));
}
