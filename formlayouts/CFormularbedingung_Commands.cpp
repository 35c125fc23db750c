// The tree commands of a form condition: delete, copy, paste of a condition behind it; 13003 is
// claimed and does nothing.

#include "formlayouts/CFormularbedingung.h"
#include "formlayouts/FormLayoutCommands.h"
#include "tree/TreeEntryClipboard.h"

namespace {

QMenu* gConditionMenu = nullptr;

} // namespace

QMenu* CFormularbedingung::GetContextMenu()
{
    return LoadClassMenu(gConditionMenu, 10480, {{2000, 2001}, {2003, 2003}, {13003, 13003}});
}

int CFormularbedingung::OnTreeCommand(UINT commandId)
{
    if (RunEditCommand(this, commandId, [this] { RemoveEntry(); }))
        return 1;
    return commandId == 13003 ? 1 : 0;
}

int CFormularbedingung::OnUpdateTreeCommand(UINT commandId, CCmdUI* commandState)
{
    return ClaimFormLayoutCommand(commandId, commandState, {{13003, 13003}});
}

void CFormularbedingung::CopyToClipboard()
{
    CopyEntryToClipboard(this);
}

void CFormularbedingung::PasteFromClipboard()
{
    Paste(SystemClipboardData(), 0, nullptr);
}

int CFormularbedingung::Paste(const QMimeData* data, DWORD /*effect*/, CTreeDocument* /*document*/)
{
    return PasteBehindAs<CFormularbedingung>(data, this) ? 1 : 0;
}
