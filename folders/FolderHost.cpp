/*
 * Passes the folders' calls on to the one installed FolderHost, which is fetched anew for each
 * call. Without it the questions answer false and the other calls are dropped. Finding the project
 * tree needs no host, and refilling the selected item falls back to replacing the child items here
 * when the host is absent or declines.
 */
#include "folders/FolderHost.h"

#include "platform/HostSlot.h"
#include "tree/CTerminSpider.h"
#include "tree/CTreeCtrlEx.h"
#include "tree/CTreeDocument.h"
#include "tree/CTreeEntry.h"
#include "tree/CView.h"

VELK_IMPLEMENT_HOST(FolderHost)

bool IsCalendarShown()
{
    FolderHost* host = GetFolderHost();
    // False stands for two cases alike: no host, or a host whose calendar is not shown.
    return host && host->IsCalendarShown();
}

void TakeDatesIntoCalendar(CTreeEntry* document)
{
    FolderHost* host = GetFolderHost();
    if (!host || !document)
        return;
    CTerminSpider visitor;
    // The lambda keeps the host's pointer, so the whole walk reports to the host it began with,
    // and that host has to live until Accept returns.
    visitor.m_AddEntry = [host](const COleDateTime& date, const CString& time, const CString& title,
                                CTreeEntry* entry, int flag) {
        host->AddCalendarEntry(date, time, title, entry, flag);
    };
    document->Accept(&visitor);
}

bool ClearKeywordIndex()
{
    FolderHost* host = GetFolderHost();
    return host && host->ClearKeywordIndex();
}

void RebuildKeywordIndex(CTreeEntry* entry)
{
    FolderHost* host = GetFolderHost();
    // A null entry is dropped here and does not reach the host.
    if (host && entry)
        host->RebuildKeywordIndex(entry);
}

void AddSearchHit(const CString& text1, const CString& text2, const CString& text3, const CString& text4,
                  CTreeEntry* entry)
{
    if (FolderHost* host = GetFolderHost())
        host->AddSearchHit(text1, text2, text3, text4, entry);
}

void AddFolderListEntry(const CString& key, const CString& itemText, CTreeEntry* entry)
{
    if (FolderHost* host = GetFolderHost())
        host->AddFolderListEntry(key, itemText, entry);
}

bool MainFrameExists()
{
    FolderHost* host = GetFolderHost();
    return host && host->MainFrameExists();
}

void ShowMainFrameCaptionText(const CString& text)
{
    if (FolderHost* host = GetFolderHost())
        host->ShowMainFrameCaptionText(text);
}

CTreeCtrlEx* FindProjectTreeControl(CTreeDocument* document)
{
    if (!document)
        return nullptr;
    for (CView* view : document->GetViews()) {
        // The cast gives null for views of another kind, which the loop passes over.
        if (auto* tree = dynamic_cast<CTreeCtrlEx*>(view))
            return tree;
    }
    return nullptr;
}

void InsertChildrenUnderSelectedItem(CTreeEntry* entry)
{
    if (!IsValidPointer(entry))
        return;
    CTreeCtrlEx* tree = FindProjectTreeControl(FindTreeDocument(entry));
    QTreeWidgetItem* item = tree ? tree->currentItem() : nullptr;
    if (!item || tree->GetTreeEntry(item) != entry)
        return;
    // The entry's lists hold what the item showed before and what was found now: shown once each.
    FolderHost* host = GetFolderHost();
    // True means that the host has filled the item, so the replacement below must not run as well.
    if (host && host->FillChildItems(tree, item, entry))
        return;
    // InsertChildrenIntoTree adds items, so the old ones are removed beforehand.
    tree->DeleteAllChildren(item);
    entry->InsertChildrenIntoTree(tree, item, 0);
}
