#pragma once
// The context menus of the entry types whose menus the start-up loads: one process-wide menu object per
// menu resource. A resource the program lacks leaves its menu empty.

#include "platform/WinTypes.h"

#include <vector>

class QMenu;

struct EntryContextMenuResource
{
    UINT resourceId;
    const char* entryClass; // "CExport_Textaustausch"
};

// The 18 menus in the order the start-up loads them.
const std::vector<EntryContextMenuResource>& EntryContextMenuResources();

// Loads every menu that has no menu object yet from the current resource module.
void LoadEntryContextMenus();
// The menu of the resource id; null before the start-up loaded it or for another id.
QMenu* EntryContextMenu(UINT resourceId);
// Deletes the menu objects (the application does it before the widgets go).
void DestroyEntryContextMenus();
