/*
 * Keeps CWiedervorlage behind free functions, so callers test, create and paste resubmissions
 * through the base types and forward declarations alone.
 */
#include "documents/WiedervorlageLink.h"

#include "documents/CWiedervorlage.h"

bool IsWiedervorlage(const CObject* object)
{
    return object && object->IsKindOf(RUNTIME_CLASS(CWiedervorlage));
}

CTreeEntry* NewWiedervorlage()
{
    return new CWiedervorlage;
}

CTreeEntry* CreateWiedervorlageFromClipboard(const QMimeData* data, CTreeEntry* parent)
{
    return CWiedervorlage::CreateFromClipboard(data, parent);
}
