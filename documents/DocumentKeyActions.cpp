/*
 * Narrows a plain tree entry with dynamic_cast before acting, so null and entries of other types
 * drop out without a check of their own.
 */
#include "documents/DocumentKeyActions.h"

#include "documents/CDokumentendatei.h"

void OpenDocumentEntryExternally(CTreeEntry* entry)
{
    if (auto* document = dynamic_cast<CDokumentendatei*>(entry))
        document->OpenExternally();
}

void RemoveDocumentEntry(CTreeEntry* entry)
{
    if (auto* document = dynamic_cast<CDokumentendatei*>(entry))
        document->RemoveEntry();
}

CTreeEntry* FirstFollowOnPageOf(CTreeEntry* entry)
{
    auto* document = dynamic_cast<CDokumentendatei*>(entry);
    // The list is asked for its first element only after it is known to have one.
    if (!document || !document->HasFollowOnPages())
        return nullptr;
    return dynamic_cast<CTreeEntry*>(document->GetFollowOnPages()->GetAt(0));
}
