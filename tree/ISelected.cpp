/*
 * Looks up the selection interface that an entry offers under an id drawn once at start-up.
 */
#include "tree/ISelected.h"

#include "tree/CTreeEntry.h"

namespace {

int g_selectedClassStatic = 0;
const int g_selectedInterfaceId = NextInterfaceId(&g_selectedClassStatic);

} // namespace

int ISelected::InterfaceId()
{
    return g_selectedInterfaceId;
}

CString ISelected::InterfaceKey()
{
    return CString(QString::number(g_selectedInterfaceId));
}

ISelected* GetSelectedInterface(CTreeEntry* entry)
{
    if (!entry)
        return nullptr;
    // Gives null as well when the object found is no ISelected.
    return dynamic_cast<ISelected*>(entry->GetInterface(ISelected::InterfaceId()));
}
