#pragma once
// What the panes need of the application, installed once by it at start-up: making one entry the only
// selected entry of the active project tree. Without a host (a debug build stops at the call) there is
// no project tree.

class CTreeEntry;

class PanesHost
{
public:
    virtual ~PanesHost() = default;
    // True when a project tree view of the active project window took the entry as its only selection.
    virtual bool SelectOnlyInProjectTree(CTreeEntry* entry) = 0;
};

// Answers the host set before.
PanesHost* SetPanesHost(PanesHost* host);
// The installed host for a call upward; null without one.
PanesHost* GetPanesHost();
