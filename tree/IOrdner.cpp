/*
 * Finds the folder interface of an entry, or of its nearest ancestor, by an id drawn at start-up.
 */
#include "tree/IOrdner.h"

#include "tree/CTreeEntry.h"

namespace {

int g_ordnerClassStatic = 0;
// Reads 0 until this initialiser has run.
const int g_ordnerInterfaceId = NextInterfaceId(&g_ordnerClassStatic);

} // namespace

int IOrdner::InterfaceId()
{
    return g_ordnerInterfaceId;
}

CString IOrdner::InterfaceKey()
{
    return CString(QString::number(g_ordnerInterfaceId));
}

IOrdner* GetOrdnerInterface(CTreeEntry* entry)
{
    if (!entry)
        return nullptr;
    return dynamic_cast<IOrdner*>(entry->GetInterface(IOrdner::InterfaceId()));
}

IOrdner* FindOrdnerInterface(CTreeEntry* entry)
{
    // Starts at the entry itself; a null entry skips the loop.
    for (CTreeEntry* current = entry; current; current = current->GetParent()) {
        if (IOrdner* folder = GetOrdnerInterface(current))
            return folder;
    }
    return nullptr;
}
