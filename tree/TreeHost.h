#pragma once
// What the tree needs of the application, installed once by it at start-up: the active project tree
// (its shown entry, its form, the refresh of an entry's item, the end of its entry's edit), the project
// of the active project window and the clearing of the current tree entry. The free functions below
// are the tree's calls through it. Without a host (a debug build stops at the call) there is no active
// project tree: no entry, no form, no project, and nothing is refreshed or ended.

class CTreeDocument;
class CTreeEntry;
class CTreeFormView;

class TreeHost
{
public:
    virtual ~TreeHost() = default;
    // The entry of the selected item of the active project tree, or the root of the active document when
    // no item is selected; null without an active project tree.
    virtual CTreeEntry* ShownEntry() = 0;
    virtual void ClearCurrentEntry() = 0;
    // The project of the main window's active project window; null without one.
    virtual CTreeDocument* ActiveTreeDocument() = 0;
    // The form beside the active project tree; null without one.
    virtual CTreeFormView* ProjectTreeForm() = 0;
    // Collapses the item of the other entry (the entry when other is null) in the active project tree and
    // inserts its children anew.
    virtual void RefreshEntryInProjectTree(CTreeEntry* entry, CTreeEntry* other) = 0;
    // The project tree view ends the editing of its entry (flag 1: its form's data are taken over).
    virtual void EndEntryEdit(int flag) = 0;
};

// Answers the host set before.
TreeHost* SetTreeHost(TreeHost* host);
// The installed host for a call upward; null without one.
TreeHost* GetTreeHost();
// The installed host or null, without the debug stop: for the model's own work that runs wherever a tree
// lives, also where no project window can be (a loader, a tool, a test of the model).
TreeHost* FindTreeHost();

CTreeEntry* GetShownEntry();
void ClearCurrentTreeEntry();
CTreeDocument* GetActiveTreeDocument();
CTreeFormView* GetActiveProjectTreeForm();
void RefreshEntryInProjectTree(CTreeEntry* entry, CTreeEntry* other = nullptr);
