#pragma once
// The clipboard operations that folders, binders and binder items share, for an entry class X that
// has a default constructor and a type name T: its element is read from the format "T_xml" (else from
// plain text) under the root element of the clipboard text.

#include "platform/ClipboardFormats.h"
#include "tree/CTreeDocument.h"
#include "tree/CTreeEntry.h"
#include "tree/TreeEntryClipboard.h"
#include "ui/SystemClipboardData.h"

#include <QMimeData>

#include <memory>

// A new X read from the data object with that parent; null when the data hold no element of X.
template <class X> X* CreateEntryFromClipboard(const QMimeData* data, CTreeEntry* parent)
{
    return static_cast<X*>(ReadEntryFromClipboardData(
        data, [] { return new X; }, parent));
}

// Whether the data object could be pasted at the entry as an X: true when the call decided, with the
// answer in answer; false (answer untouched) when another kind of entry should be tried.
template <class X>
bool CanPasteEntryFromDataObject(const QMimeData* data, CTreeDocument* document, CTreeEntry* entry,
                                 CTreeEntry* target, UINT format, int& answer)
{
    if (!document || !RefreshAllViews(document)) {
        answer = 0;
        return true;
    }
    if (format == 0)
        return false;
    if (IsValidPointer(target) && !target->CanAcceptDrop())
        return false;
    if (!entry || !entry->CanAcceptDrop())
        return false;
    if (!HasClipboardFormat(data, format))
        return false;
    std::unique_ptr<X> trial(CreateEntryFromClipboard<X>(data, target));
    answer = trial ? 1 : 0;
    return true;
}

// A new X from the data object goes into the entry's list right behind it, announced; the new entry.
template <class X> X* PasteEntryBehindOf(const QMimeData* data, CTreeEntry* entry)
{
    if (!IsValidPointer(entry))
        return nullptr;
    CObArray* list = entry->GetParentObArray();
    const int position = entry->Position();
    if (!list || !entry->GetParent() || position < 0)
        return nullptr;
    X* pasted = CreateEntryFromClipboard<X>(data, entry->GetParent());
    if (!pasted)
        return nullptr;
    entry->GetParent()->AdoptChild(std::unique_ptr<CTreeEntry>(pasted), list,
                                   {.at = position + 1, .announce = 1});
    pasted->OnNewEntry();
    pasted->SendMarkHint(0);
    return pasted;
}

// The CanPaste of an entry that takes only entries of its own class X, pasted behind it.
template <class X> int CanPasteOwnClass(CTreeEntry* entry, const QMimeData* data, UINT format)
{
    CTreeDocument* document = FindTreeDocument(entry);
    if (!document || !RefreshAllViews(document))
        return 0;
    int answer = 0;
    if (CanPasteEntryFromDataObject<X>(data, document, entry, entry->GetParent(), format, answer))
        return answer;
    return 0;
}
