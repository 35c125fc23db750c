/*
 * Writes the tips behind a schema number and reads them back only if that number is 1.
 */
#include "ui/CTutor.h"

#include "platform/CArchive.h"

IMPLEMENT_SERIAL(CTutor, CObject, 1)

CTutor::~CTutor()
{
    for (CObject* tip : m_Tips)
        delete tip;
}

void CTutor::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        // With another schema nothing is written, not even the number.
        if (m_StoreSchema != 1)
            return;
        archive << 1;
        StoreAssistantElements(archive, m_Tips);
        return;
    }
    if (LoadAssistantSchema(archive, m_StoreSchema, [this] { OnCopyLoaded(); }) != 1)
        return;
    LoadAssistantElements(archive, m_Tips, RUNTIME_CLASS(CAssTipp));
}
