#pragma once
// What the routing of the project tree's messages in the main frame needs of the project windows and
// the document files; the folders that build them register their parts at start-up. An unset part
// answers "none".

#include "platform/CString.h"

#include <functional>

class CTreeEntry;

struct MainFrameRoutingHooks
{
    // An active tree document whose first view is the project tree.
    std::function<bool()> hasActiveProjectTree;
    // The entry's tree item collapsed and its children inserted anew.
    std::function<void(CTreeEntry*)> collapseAndRefill;
    // The project tree's selection moves to the next visible item, when there is one.
    std::function<void()> selectNextVisibleItem;
    // The first follow-on page of a document file, or null.
    std::function<CTreeEntry*(CTreeEntry*)> firstFollowOnPage;
    // Document-file operations: opened with its program, removed from the tree, text recognition and
    // AI analysis.
    std::function<void(CTreeEntry*)> openExternally;
    std::function<void(CTreeEntry*)> removeEntry;
    std::function<void(CTreeEntry*)> recogniseAndAnalyse;
    // The path of the active project, reopened by a restart; empty without one.
    std::function<CString()> activeDocumentPath;
};
MainFrameRoutingHooks& GetMainFrameRoutingHooks();
