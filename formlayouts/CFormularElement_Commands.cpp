// The tree commands of texts, lines and bitmaps: delete, copy and paste; the ids of new elements are
// claimed and do nothing.

#include "formlayouts/CFormularElement.h"
#include "formlayouts/FormLayoutCommands.h"
#include "tree/TreeEntryClipboard.h"

int CFormularElement::OnTreeCommand(UINT commandId)
{
    if (RunEditCommand(this, commandId, [this] { RemoveEntry(); }))
        return 1;
    return commandId >= 13003 && commandId <= 13007 ? 1 : 0;
}

int CFormularElement::OnUpdateTreeCommand(UINT commandId, CCmdUI* commandState)
{
    return ClaimFormLayoutCommand(commandId, commandState, {{13003, 13007}});
}

void CFormularElement::CopyToClipboard()
{
    CopyEntryToClipboard(this);
}

void CFormularElement::PasteFromClipboard()
{
    Paste(SystemClipboardData(), 0, nullptr);
}
