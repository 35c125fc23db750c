#include "reports/CPunkt.h"

#include "platform/CArchive.h"

IMPLEMENT_SERIAL(CPunkt, CObject, 1)

void CPunkt::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        // Schema 1 is the only form a point has; a point read with NOUPDATE keeps it too.
        archive << 1 << m_X << m_Y;
        return;
    }
    int schema = 0;
    archive >> schema;
    if (archive.IsCopyArchive())
        ResetToDefaults();
    if (schema != 1)
        throw CArchiveException(CArchiveException::badSchema, archive.GetFileName());
    archive >> m_X >> m_Y;
    if (GetKeepSchemaFlag())
        m_StoreVersion = 1;
}

void CPunkt::ResetToDefaults()
{
    m_X = 0.0;
    m_Y = 0.0;
}
