/*
 * Decides whether an entry may take a paste, from its document, its drop permissions and a trial
 * creation. MayPasteAt adds the document test and view refresh to GrantsPaste; the format search
 * uses GrantsPaste alone.
 */
#include "exchange/ExchangePaste.h"

#include "platform/ClipboardFormats.h"
#include "tree/CTreeDocument.h"
#include "tree/CTreeEntry.h"

bool MayPasteAt(CTreeEntry* entry)
{
    CTreeDocument* document = entry ? FindTreeDocument(entry) : nullptr;
    if (!document)
        return false;
    RefreshAllViews(document);
    return GrantsPaste(entry);
}

bool GrantsPaste(CTreeEntry* entry)
{
    // An entry without a parent is judged by its own answer.
    CTreeEntry* parent = entry->GetParent();
    if (parent && !parent->CanAcceptDrop())
        return false;
    return entry->CanAcceptDrop() != 0;
}

bool FirstOfferedFormatBuildsAt(CTreeEntry* entry, const QMimeData* data,
                                std::initializer_list<TrialFormat> formats)
{
    if (!entry || !data || !GrantsPaste(entry))
        return false;
    for (const TrialFormat& trial : formats) {
        const UINT format = RegisterClipboardFormat(trial.format);
        // No later format is tried once one is offered, even if its trial fails.
        if (format && HasClipboardFormat(data, format))
            return BuildOnTrial(trial.build, data, entry).value_or(false);
    }
    return false;
}
