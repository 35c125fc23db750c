#pragma once
// The part of the folders' host that the panes serve, each while its pane exists: the calendar, the
// keyword index, the search results and the folder list. The rest answers "not there" (no main frame,
// no project tree); the application's host serves it.

#include "folders/FolderHost.h"

class PaneFolderHost : public FolderHost
{
public:
    bool IsCalendarShown() override;
    void AddCalendarEntry(const COleDateTime& date, const CString& time, const CString& title,
                          CTreeEntry* entry, int flag) override;
    bool ClearKeywordIndex() override;
    void RebuildKeywordIndex(CTreeEntry* entry) override;
    void AddSearchHit(const CString& text1, const CString& text2, const CString& text3, const CString& text4,
                      CTreeEntry* entry) override;
    void AddFolderListEntry(const CString& key, const CString& itemText, CTreeEntry* entry) override;

    bool MainFrameExists() override { return false; }
    void ShowMainFrameCaptionText(const CString&) override {}
    void ShowStatusText(const CString&) override {}
    bool HasProjectTree() override { return false; }
    void LockForm() override {}
    void SetSelectionSuspended(int) override {}
    void InsertTreeEntry(int, CTreeEntry*) override {}
    bool FillChildItems(CTreeCtrlEx*, QTreeWidgetItem*, CTreeEntry*) override { return false; }
};
