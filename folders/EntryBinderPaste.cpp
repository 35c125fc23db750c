/*
 * Checks and carries out the paste of a binder into an entry, leaving the entry's own class to a
 * check passed in by the caller.
 */
#include "folders/EntryBinderPaste.h"

#include "folders/CMappe.h"
#include "tree/CTreeDocument.h"
#include "tree/CTreeEntry.h"

int CanPasteBinderOrOwnClass(CTreeEntry* entry, const QMimeData* data, OwnClassPasteCheck canPasteOwn)
{
    CTreeDocument* document = FindTreeDocument(entry);
    if (!document || !RefreshAllViews(document))
        return 0;
    int answer = 0;
    if (CanPasteMappe(data, document, entry, entry->GetParent(), answer))
        return answer;
    if (canPasteOwn(data, document, entry, entry->GetParent(), answer))
        return answer;
    return 0;
}

CMappe* PasteBinderAtTop(CTreeEntry* entry, const QMimeData* data, CObArray* binders)
{
    CMappe* binder = CMappe::CreateFromClipboard(data, entry);
    if (!binder)
        return nullptr;
    // The entry takes ownership here; the plain pointer is used afterwards to announce and mark
    // the binder, and is returned without ownership.
    entry->AdoptChild(std::unique_ptr<CTreeEntry>(binder), binders, {.at = 0, .announce = 1});
    binder->OnNewEntry();
    binder->SendMarkHint(0);
    return binder;
}
