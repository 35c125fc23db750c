/*
 * Each callback of the application lives in a function-local static, and the public functions call
 * through it or, while it is empty, answer false or do nothing. Dates travel by a visitor that
 * carries the stored callback through the document. The project tree is looked up among the
 * document's views, and its selected item is refilled by the callback or, failing that, here.
 */
#include "folders/FolderHooks.h"

#include "tree/CTreeCtrlEx.h"
#include "tree/CTreeDocument.h"
#include "tree/CTreeEntry.h"
#include "tree/CView.h"

namespace {

// The static is made at the first call, so a setter that runs during static initialisation already
// finds a constructed slot.
CalendarShownFunction& CalendarShown()
{
    static CalendarShownFunction function;
    return function;
}

CTerminSpider::AddEntryFunction& CalendarEntry()
{
    static CTerminSpider::AddEntryFunction function;
    return function;
}

} // namespace

void SetCalendarShownFunction(CalendarShownFunction function)
{
    CalendarShown() = std::move(function);
}

bool IsCalendarShown()
{
    // Calling an empty std::function throws, so the slot is tested first.
    return CalendarShown() ? CalendarShown()() : false;
}

void SetCalendarEntryFunction(CTerminSpider::AddEntryFunction function)
{
    CalendarEntry() = std::move(function);
}

void TakeDatesIntoCalendar(CTreeEntry* document)
{
    if (!CalendarEntry() || !document)
        return;
    CTerminSpider visitor;
    // The visitor gets its own copy of the function, so replacing the callback during the walk
    // does not affect that walk.
    visitor.m_AddEntry = CalendarEntry();
    document->Accept(&visitor);
}

namespace {

ClearKeywordIndexFunction& ClearIndex()
{
    static ClearKeywordIndexFunction function;
    return function;
}

RebuildKeywordIndexFunction& RebuildIndex()
{
    static RebuildKeywordIndexFunction function;
    return function;
}

} // namespace

void SetClearKeywordIndexFunction(ClearKeywordIndexFunction function)
{
    ClearIndex() = std::move(function);
}

bool ClearKeywordIndex()
{
    return ClearIndex() ? ClearIndex()() : false;
}

void SetRebuildKeywordIndexFunction(RebuildKeywordIndexFunction function)
{
    RebuildIndex() = std::move(function);
}

void RebuildKeywordIndex(CTreeEntry* entry)
{
    if (RebuildIndex() && entry)
        RebuildIndex()(entry);
}

CTreeCtrlEx* FindProjectTreeControl(CTreeDocument* document)
{
    if (!document)
        return nullptr;
    for (CView* view : document->GetViews()) {
        if (auto* tree = dynamic_cast<CTreeCtrlEx*>(view))
            return tree;
    }
    return nullptr;
}

namespace {

FillChildItemsFunction& FillChildItems()
{
    static FillChildItemsFunction function;
    return function;
}

} // namespace

void SetFillChildItemsFunction(FillChildItemsFunction function)
{
    FillChildItems() = std::move(function);
}

void InsertChildrenUnderSelectedItem(CTreeEntry* entry)
{
    if (!IsValidPointer(entry))
        return;
    CTreeCtrlEx* tree = FindProjectTreeControl(FindTreeDocument(entry));
    QTreeWidgetItem* item = tree ? tree->currentItem() : nullptr;
    // The item is null whenever the tree is, so the second test can use the tree.
    if (!item || tree->GetTreeEntry(item) != entry)
        return;
    // The entry's lists hold what the item showed before and what was found now: shown once each.
    if (FillChildItems() && FillChildItems()(tree, item, entry))
        return;
    // Reached without a callback or when it answered false. The old items go first, or the entry's
    // children would stand there twice.
    tree->DeleteAllChildren(item);
    entry->InsertChildrenIntoTree(tree, item, 0);
}
