/*
 * Passes calls from the folders on to the panes. The pane is looked up anew at every call and
 * never kept, so panes may come and go between calls.
 */
#include "panes/PaneFolderHost.h"

#include "panes/CIndex.h"
#include "panes/COrdnerListctrl.h"
#include "panes/COrdnerliste.h"
#include "panes/CSuchListctrl.h"
#include "panes/CSuchfenster.h"
#include "panes/CTerminkalender.h"

// A calendar pane that exists but is hidden counts as not shown.
bool PaneFolderHost::IsCalendarShown()
{
    CTerminkalender* pane = GetCalendarPane();
    return pane && pane->isVisible();
}

void PaneFolderHost::AddCalendarEntry(const COleDateTime& date, const CString& time, const CString& title,
                                      CTreeEntry* entry, int flag)
{
    ::AddCalendarEntry(GetCalendarPane(), date, time, title, entry, flag);
}

// False means that there is no index pane; an index that was empty already still gives true.
bool PaneFolderHost::ClearKeywordIndex()
{
    CIndex* pane = GetKeywordIndexPane();
    if (!pane)
        return false;
    pane->ClearList();
    return true;
}

void PaneFolderHost::RebuildKeywordIndex(CTreeEntry* entry)
{
    if (CIndex* pane = GetKeywordIndexPane())
        pane->Rebuild(entry);
}

// Hits land in the same result list that a search job fills.
void PaneFolderHost::AddSearchHit(const CString& text1, const CString& text2, const CString& text3,
                                  const CString& text4, CTreeEntry* entry)
{
    if (CSuchfenster* pane = GetSearchPane())
        pane->GetResultList()->AddHit(text1, text2, text3, text4, entry);
}

// The first text, the key, plays no part in the row; only the item text and the entry are passed
// on.
void PaneFolderHost::AddFolderListEntry(const CString&, const CString& itemText, CTreeEntry* entry)
{
    if (COrdnerliste* pane = GetFolderListPane())
        pane->GetList()->AddEntry(itemText, entry);
}
