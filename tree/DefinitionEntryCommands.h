#pragma once
// The placement of a pasted, dropped or new entry that the definition entries (form layouts, text
// export and import) share: behind the selected entry, or first in a list of a container.

#include "tree/CTreeDocument.h"
#include "tree/CTreeEntry.h"
#include "tree/NewChildGuard.h"

#include <memory>

class CObArray;
class QMimeData;

// The built entry right behind the selected one in the selected entry's list, announced and given a
// mark hint 0. Null, with the built entry freed, when the selected entry stands in no list.
CTreeEntry* InsertBehind(CTreeEntry* selected, CTreeEntry* built);
// The built entry first in the container's list (made when missing), announced, mark hint 0.
CTreeEntry* InsertFirst(CTreeEntry* container, CObArray** listHolder, CTreeEntry* built);

template <class X> CTreeEntry* PasteBehindAs(const QMimeData* data, CTreeEntry* selected)
{
    if (!data || !selected->GetParentObArray())
        return nullptr;
    CTreeEntry* built = X::CreateFromClipboard(data, selected->GetParent());
    return built ? InsertBehind(selected, built) : nullptr;
}

template <class X>
CTreeEntry* PasteFirstAs(const QMimeData* data, CTreeEntry* container, CObArray** listHolder)
{
    if (!data)
        return nullptr;
    CTreeEntry* built = X::CreateFromClipboard(data, container);
    return built ? InsertFirst(container, listHolder, built) : nullptr;
}

// A new, empty X first in the container's list, marked, the document set modified; nothing (null)
// when the container belongs to no document.
template <class X> CTreeEntry* AddNewElementAs(CTreeEntry* container, CObArray** listHolder)
{
    CTreeDocument* document = FindTreeDocument(container);
    if (!document)
        return nullptr;
    RefreshAllViews(document);
    std::unique_ptr<NewChildGuard> scope = X::BeginNewEntry(container, listHolder, 0);
    scope->SetMark(1);
    document->SetModifiedFlag(TRUE);
    CTreeEntry* created = scope->GetNewEntry();
    scope->Finish();
    return created;
}
