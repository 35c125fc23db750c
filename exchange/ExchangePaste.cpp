#include "exchange/ExchangePaste.h"

#include "tree/CTreeDocument.h"
#include "tree/CTreeEntry.h"

bool MayPasteAt(CTreeEntry* entry)
{
    CTreeDocument* document = entry ? FindTreeDocument(entry) : nullptr;
    if (!document)
        return false;
    RefreshAllViews(document);
    CTreeEntry* parent = entry->GetParent();
    if (parent && !parent->CanAcceptDrop())
        return false;
    return entry->CanAcceptDrop() != 0;
}
