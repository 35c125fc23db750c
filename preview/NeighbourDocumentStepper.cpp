/*
 * Walks the visible rows of the tree from the start entry until a document file turns up, marks it
 * and answers 1. It answers 0 when the entry is null or not in the tree, or the rows end.
 */
#include "preview/NeighbourDocumentStepper.h"

#include "platform/CObject.h"
#include "tree/CTreeEntry.h"

namespace {

// A collapsed document with follow-on pages.
bool IsClosedDocument(ProjectTreeNavigator& tree, void* item)
{
    return tree.HasChildren(item) && !tree.IsExpanded(item) && IsDocumentFileEntry(tree.EntryOf(item));
}

} // namespace

void ProjectTreeNavigator::Mark(CTreeEntry* entry)
{
    entry->SendMarkHint(0);
}

bool IsDocumentFileEntry(CObject* entry)
{
    if (!IsValidPointer(entry))
        return false;
    auto* treeEntry = dynamic_cast<CTreeEntry*>(entry);
    return treeEntry && treeEntry->IsDocumentFile();
}

int StepToNeighbourDocument(ProjectTreeNavigator& tree, CTreeEntry* start, int direction)
{
    if (!start)
        return 0;
    void* item = tree.FindTreeItem(start);
    if (!item)
        return 0;
    const bool forward = direction > 0;
    // Expanded first, so that the next visible row is the document's own first page.
    if (forward && IsClosedDocument(tree, item))
        tree.Expand(item);
    for (;;) {
        void* next = forward ? tree.NextVisible(item) : tree.PreviousVisible(item);
        if (!next)
            return 0;
        if (!forward && IsClosedDocument(tree, next)) {
            tree.Expand(next);
            // Asked again from the same item: the row before it is now the last page of the
            // document just expanded.
            next = tree.PreviousVisible(item);
            if (!next)
                return 0;
        }
        item = next;
        CTreeEntry* entry = tree.EntryOf(item);
        if (IsDocumentFileEntry(entry)) {
            tree.Mark(entry);
            return 1;
        }
    }
}
