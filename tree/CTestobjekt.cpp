/*
 * Writes a text and a value behind the schema number 1, reads them back, resets them to an empty
 * text and 0, and copies the object.
 */
#include "tree/CTestobjekt.h"

#include "files/ArchiveClone.h"
#include "platform/CArchive.h"

IMPLEMENT_SERIAL(CTestobjekt, CObject, 1)

void CTestobjekt::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        if (m_StoreVersion != 1)
            return;
        archive << 1 << m_Text << m_Value;
        return;
    }
    int schema = 0;
    archive >> schema;
    // Another schema leaves the text and the value as they were.
    if (schema != 1)
        return;
    archive >> m_Text >> m_Value;
    if (GetKeepSchemaFlag())
        m_StoreVersion = schema;
}

void CTestobjekt::Reset()
{
    m_Text.Empty();
    m_Value = 0;
    m_CurrentVersion = 1;
}

CTestobjekt* CTestobjekt::Clone()
{
    return static_cast<CTestobjekt*>(CloneThroughArchive(this));
}
