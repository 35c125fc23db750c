#pragma once
// What the folders need of the code above them, installed once by the application at start-up: the
// panes (calendar, keyword index, search results, folder list), the main frame's caption and status
// line, and the active project tree. The free functions below are the folders' calls through it.
// Without a host (a debug build stops at the call) each answers "not there": no calendar, no pane, no
// main frame (a scan finds known subfolders but creates none), no project tree.

#include "platform/COleDateTime.h"
#include "platform/CString.h"

class CTreeCtrlEx;
class CTreeDocument;
class CTreeEntry;
class QTreeWidgetItem;

class FolderHost
{
public:
    virtual ~FolderHost() = default;

    // Whether the calendar pane exists and is shown.
    virtual bool IsCalendarShown() = 0;
    // One dated row of the calendar pane: date, time text, title, entry, flag.
    virtual void AddCalendarEntry(const COleDateTime& date, const CString& time, const CString& title,
                                  CTreeEntry* entry, int flag) = 0;
    // Clears the keyword index pane's list; false when the pane does not exist.
    virtual bool ClearKeywordIndex() = 0;
    // Rebuilds the keyword index pane from the entry's subtree.
    virtual void RebuildKeywordIndex(CTreeEntry* entry) = 0;
    // A row of the search pane's result list, bound to the entry.
    virtual void AddSearchHit(const CString& text1, const CString& text2, const CString& text3,
                              const CString& text4, CTreeEntry* entry) = 0;
    // An item of the folder list pane, bound to the entry.
    virtual void AddFolderListEntry(const CString& key, const CString& itemText, CTreeEntry* entry) = 0;

    virtual bool MainFrameExists() = 0;
    virtual void ShowMainFrameCaptionText(const CString& text) = 0;
    virtual void ShowStatusText(const CString& text) = 0;

    virtual bool HasProjectTree() = 0;
    // The tree's form data are not taken over into the marked entry until the tree selects an entry.
    virtual void LockForm() = 0;
    // 1: the tree's selection handling returns at once; 0: it works again.
    virtual void SetSelectionSuspended(int suspended) = 0;
    // Mode 1 refreshes the entry's item with its children, mode 2 behind it; then the item is expanded.
    virtual void InsertTreeEntry(int mode, CTreeEntry* entry) = 0;
    // How the application's project tree fills an item with the child items of its entry (it lists once
    // what the entry finds during the fill); false for a tree control it does not know, whose items are
    // then replaced here.
    virtual bool FillChildItems(CTreeCtrlEx* tree, QTreeWidgetItem* item, CTreeEntry* entry) = 0;
};

// Answers the host set before.
FolderHost* SetFolderHost(FolderHost* host);
// The installed host for a call upward; null without one.
FolderHost* GetFolderHost();

bool IsCalendarShown();
// Sends the calendar's visitor to the document: its dates, and those of its resubmissions, reach the
// calendar.
void TakeDatesIntoCalendar(CTreeEntry* document);
bool ClearKeywordIndex();
void RebuildKeywordIndex(CTreeEntry* entry);
void AddSearchHit(const CString& text1, const CString& text2, const CString& text3, const CString& text4,
                  CTreeEntry* entry);
void AddFolderListEntry(const CString& key, const CString& itemText, CTreeEntry* entry);
bool MainFrameExists();
void ShowMainFrameCaptionText(const CString& text);

// The project tree that shows the document: the first of the document's views that is a tree control;
// null without one.
CTreeCtrlEx* FindProjectTreeControl(CTreeDocument* document);
// Puts the entry's children under the selected item of the project tree of the entry's document, in
// place of the child items it had; nothing unless the selected item stands for the entry.
void InsertChildrenUnderSelectedItem(CTreeEntry* entry);
