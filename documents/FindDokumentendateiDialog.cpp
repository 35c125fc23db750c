/*
 * Finds the open form of an entry by comparing the entry pointers themselves, so an equal but
 * different entry does not match.
 */
#include "documents/FindDokumentendateiDialog.h"

#include "documents/CDokumentendatei_Dialog.h"
#include "tree/TreeEntryHooks.h"

CDokumentendatei_Dialog* FindDokumentendateiDialog(CTreeEntry* entry)
{
    auto* form = dynamic_cast<CDokumentendatei_Dialog*>(GetActiveProjectTreeForm());
    if (!form || !entry || form->GetEntry() != entry)
        return nullptr;
    return form;
}
