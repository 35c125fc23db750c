#pragma once
// The hint numbers with which a document passes changes of its tree to its views.

#include "platform/WinTypes.h"

enum : LPARAM
{
    HINT_MODIFY = 1,        // CTreeModify: an entry changed
    HINT_ADD_BEHIND = 2,    // CTreeAddBehind: an entry inserted behind a sibling
    HINT_ADD_CHILD = 3,     // CTreeAddChild: an entry inserted as the first shown child
    HINT_DELETE = 4,        // CTreeDelete: an entry removed
    HINT_MARK = 5,          // CTreeMark: mark an entry in the project tree
    HINT_ROOT_REPLACED = 6, // no object: the project tree rebuilds itself
    HINT_STORE_PENDING = 7, // no object: form views store what their controls still hold
    HINT_MOVE_BY_DROP = 11, // no object: a move by drag and drop is about to remove the entry
    HINT_COLLAPSE = 12,     // no object: the project tree collapses to the current entry
    HINT_REFRESH = 14,      // no object: every form view stores its pending edits
};
