#pragma once
// What the folders need of the panes above them, registered by the application at start-up. Unset,
// each answers "not there": no calendar is shown and no dates are taken.

#include "tree/CTerminSpider.h"

#include <functional>

class CTreeEntry;

using CalendarShownFunction = std::function<bool()>;

// Whether the calendar pane exists and is shown.
void SetCalendarShownFunction(CalendarShownFunction function);
bool IsCalendarShown();
// How the calendar pane takes one dated row; empty without a pane.
void SetCalendarEntryFunction(CTerminSpider::AddEntryFunction function);
// Sends the calendar's visitor to the document: its dates, and those of its resubmissions, reach the
// calendar. Nothing without a pane.
void TakeDatesIntoCalendar(CTreeEntry* document);

using ClearKeywordIndexFunction = std::function<bool()>;
using RebuildKeywordIndexFunction = std::function<void(CTreeEntry* entry)>;

// Clears the keyword index pane's list; false when the pane does not exist.
void SetClearKeywordIndexFunction(ClearKeywordIndexFunction function);
bool ClearKeywordIndex();
// Rebuilds the keyword index pane from the entry's subtree.
void SetRebuildKeywordIndexFunction(RebuildKeywordIndexFunction function);
void RebuildKeywordIndex(CTreeEntry* entry);

class CTreeCtrlEx;
class CTreeDocument;
class QTreeWidgetItem;

// The project tree that shows the document: the first of the document's views that is a tree control;
// null without one.
CTreeCtrlEx* FindProjectTreeControl(CTreeDocument* document);
// Puts the entry's children under the selected item of the project tree of the entry's document, in
// place of the child items it had; nothing unless the selected item stands for the entry.
void InsertChildrenUnderSelectedItem(CTreeEntry* entry);
// How the application's project tree fills an item with the child items of its entry (it lists once
// what the entry finds during the fill); false for a tree control it does not know, which the items
// are then replaced in here.
using FillChildItemsFunction = std::function<bool(CTreeCtrlEx* tree, QTreeWidgetItem* item, CTreeEntry* entry)>;
void SetFillChildItemsFunction(FillChildItemsFunction function);

class CString;

// What the folder commands need of the active project tree and the main window, registered by the
// application at start-up. Unset: no project tree (the move does nothing) and no status line.
struct FolderCommandTreeFunctions
{
    std::function<bool()> hasProjectTree;
    // The tree's form data are not taken over into the marked entry until the tree selects an entry.
    std::function<void()> lockForm;
    // 1: the tree's selection handling returns at once; 0: it works again.
    std::function<void(int)> setSelectionSuspended;
    // Mode 1 refreshes the entry's item with its children, mode 2 behind it; then the item is expanded.
    std::function<void(int mode, CTreeEntry* entry)> insertTreeEntry;
    std::function<void(const CString& text)> showStatusText;
};
void SetFolderCommandTreeFunctions(FolderCommandTreeFunctions functions);
const FolderCommandTreeFunctions& GetFolderCommandTreeFunctions();
