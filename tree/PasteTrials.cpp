/*
 * A paste test here really builds an entry and deletes it again, so its answer has three outcomes:
 * built, refused, or undecided after an exception.
 */
#include "tree/PasteTrials.h"

#include "platform/CException.h"
#include "platform/ClipboardFormats.h"
#include "tree/CTreeDocument.h"
#include "tree/CTreeEntry.h"

std::optional<bool> BuildOnTrial(const TrialBuilder& build, const QMimeData* data, CTreeEntry* parent)
{
    CTreeEntry* trial = nullptr;
    try {
        trial = build(data, parent);
    } catch (const CException&) {
        // Only framework exceptions are caught; any other passes on to the caller.
        return std::nullopt;
    }
    if (!trial)
        return false;
    delete trial;
    return true;
}

bool FirstOfferedFormatBuilds(CTreeEntry* entry, const QMimeData* data,
                              std::initializer_list<TrialFormat> formats, bool refreshEach)
{
    CTreeDocument* document = FindTreeDocument(entry);
    if (!document)
        return false;
    if (!refreshEach)
        RefreshAllViews(document);
    for (const TrialFormat& trial : formats) {
        if (refreshEach)
            RefreshAllViews(document);
        const UINT format = RegisterClipboardFormat(trial.format);
        if (!format || !HasClipboardFormat(data, format))
            continue;
        // A refusal ends the search just as a success does. If the first offered format raises an
        // exception and the second builds nothing, the answer is false and a third is not tried.
        const std::optional<bool> built = BuildOnTrial(trial.build, data, entry);
        if (built)
            return *built;
    }
    return false;
}
