/*
 * Reads and writes the action's schema number, with the loading step split off as a function that
 * takes the store schema and copy hook of its caller.
 */
#include "ui/CAssAktion.h"

#include "platform/CArchive.h"

IMPLEMENT_SERIAL(CAssAktion, CObject, 1)

int LoadAssistantSchema(CArchive& archive, int& storeSchema, const std::function<void()>& onCopyLoaded)
{
    int schema = 0;
    archive >> schema;
    if (archive.IsCopyArchive() && onCopyLoaded)
        onCopyLoaded();
    if (schema == 1 && GetKeepSchemaFlag())
        storeSchema = 1;
    return schema;
}

void CAssAktion::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        // Another store schema writes no bytes at all.
        if (m_StoreSchema == 1)
            archive << 1;
        return;
    }
    LoadAssistantSchema(archive, m_StoreSchema, [this] { OnCopyLoaded(); });
}
