// The tree commands of page settings: delete, copy and paste of page settings behind them; the ids of
// new elements are claimed and do nothing. A drop that holds no page settings is taken as a frame
// element.

#include "formlayouts/CLayouteinstellungen.h"
#include "formlayouts/FormLayoutCommands.h"
#include "tree/TreeEntryClipboard.h"

namespace {

QMenu* gSettingsMenu = nullptr;

} // namespace

QMenu* CLayouteinstellungen::GetContextMenu()
{
    return LoadClassMenu(gSettingsMenu, 10474, {{2000, 2001}, {2003, 2003}, {13003, 13007}});
}

int CLayouteinstellungen::OnTreeCommand(UINT commandId)
{
    if (RunEditCommand(this, commandId, [this] { RemoveEntry(); }))
        return 1;
    return commandId >= 13003 && commandId <= 13007 ? 1 : 0;
}

int CLayouteinstellungen::OnUpdateTreeCommand(UINT commandId, CCmdUI* commandState)
{
    return ClaimFormLayoutCommand(commandId, commandState, {{13003, 13007}});
}

void CLayouteinstellungen::CopyToClipboard()
{
    CopyEntryToClipboard(this);
}

void CLayouteinstellungen::PasteFromClipboard()
{
    PasteBehindAs<CLayouteinstellungen>(SystemClipboardData(), this);
}

int CLayouteinstellungen::Paste(const QMimeData* data, DWORD effect, CTreeDocument* document)
{
    if (PasteBehindAs<CLayouteinstellungen>(data, this))
        return 1;
    return CRahmenelement::Paste(data, effect, document);
}
