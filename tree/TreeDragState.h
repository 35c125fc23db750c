#pragma once
// The process-wide state of a drag of tree entries, shared by the project tree view and the tree
// control. User-interface thread only; the values are not guarded.

#include "platform/WinTypes.h"

#include <functional>

class CTreeDocument;
class CTreeEntry;
class QMimeData;
class QWidget;

// The drop effects of a drag.
enum : DWORD
{
    DROPEFFECT_NONE = 0,
    DROPEFFECT_COPY = 1,
    DROPEFFECT_MOVE = 2,
    DROPEFFECT_LINK = 4,
};
using DROPEFFECT = DWORD;

// The key states a drag reports.
enum : DWORD
{
    MK_LBUTTON = 0x0001,
    MK_RBUTTON = 0x0002,
    MK_SHIFT = 0x0004,
    MK_CONTROL = 0x0008,
};

// The entry being dragged; cleared when a drag ends and when a move deletes it.
extern CTreeEntry* g_pDraggedEntry;
// The window in which the current drag began; cleared when a drop or a drag leave is finished.
extern QWidget* g_pDragSourceWnd;
// The project tree view; set when its window is created.
extern QWidget* g_pProjectTree;
// 1 while a move by drop runs; the entry types consult it while they paste.
extern int g_bMoveDropRunning;

// Whether the drag that is being dropped began in one of this program's trees.
bool IsOwnEntryDrag();

// How a target entry pastes the data object of a drop below itself; answers 1 when it did.
using DropPasteHandler =
    std::function<int(CTreeEntry* target, const QMimeData* data, DROPEFFECT effect, CTreeDocument* document)>;
// Installs the paste of dropped data and answers the one installed before. Without one the target
// entry's own Paste runs.
DropPasteHandler SetDropPasteHandler(DropPasteHandler handler);
int PasteDroppedData(CTreeEntry* target, const QMimeData* data, DROPEFFECT effect, CTreeDocument* document);

// The project tree view ends the editing of its entry (flag 1: its form's data are taken over), through
// the tree's host.
void EndProjectTreeEntryEdit(int flag);
