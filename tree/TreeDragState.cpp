/*
 * Holds the shared drag variables and routes a drop's paste through one replaceable handler, which
 * at first calls the target's own Paste.
 */
#include "tree/TreeDragState.h"

#include "tree/CTreeEntry.h"

#include <utility>

CTreeEntry* g_pDraggedEntry = nullptr;
QWidget* g_pDragSourceWnd = nullptr;
QWidget* g_pProjectTree = nullptr;
int g_bMoveDropRunning = 0;

namespace {

// The handler is built on first use, so it can be replaced even during static initialisation.
DropPasteHandler& PasteHandler()
{
    static DropPasteHandler handler = [](CTreeEntry* target, const QMimeData* data, DROPEFFECT effect,
                                         CTreeDocument* document) {
        return target ? target->Paste(data, effect, document) : 0;
    };
    return handler;
}

} // namespace

bool IsOwnEntryDrag()
{
    return g_pDraggedEntry != nullptr && g_pDragSourceWnd != nullptr;
}

DropPasteHandler SetDropPasteHandler(DropPasteHandler handler)
{
    DropPasteHandler previous = std::move(PasteHandler());
    PasteHandler() = std::move(handler);
    return previous;
}

int PasteDroppedData(CTreeEntry* target, const QMimeData* data, DROPEFFECT effect, CTreeDocument* document)
{
    // An empty handler switches pasting off with the answer 0; calling it would throw
    // std::bad_function_call.
    if (!target || !data || !target->AcceptsPaste() || !PasteHandler())
        return 0;
    return PasteHandler()(target, data, effect, document);
}

