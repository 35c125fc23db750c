// The tree commands of a search-and-replace rule: delete, copy and paste; 13002 is claimed and does
// nothing. A pasted or dropped rule lands behind this one.

#include "exchange/CExport_Textaustausch.h"
#include "exchange/ExchangeCommands.h"
#include "tree/TreeEntryClipboard.h"

namespace {

QMenu* gRuleMenu = nullptr;

} // namespace

QMenu* CExport_Textaustausch::GetContextMenu()
{
    return LoadSameKindMenu(gRuleMenu, 10559);
}

int CExport_Textaustausch::OnUpdateTreeCommand(UINT commandId, CCmdUI* commandState)
{
    return ClaimSameKindCommand(commandId, commandState);
}

int CExport_Textaustausch::OnTreeCommand(UINT commandId)
{
    return RunExchangeCommand(commandId, {{2000, [this] { RemoveEntry(); }},
                                          {2001, [this] { CopyToClipboard(); }},
                                          {2003, [this] { PasteFromClipboard(); }},
                                          {13002, [this] { OnCommand13002(); }}});
}

void CExport_Textaustausch::CopyToClipboard()
{
    CopyEntryToClipboard(this);
}

void CExport_Textaustausch::PasteFromClipboard()
{
    PasteBehindAs<CExport_Textaustausch>(SystemClipboardData(), this);
}

int CExport_Textaustausch::Paste(const QMimeData* data, DWORD /*effect*/, CTreeDocument* /*document*/)
{
    return PasteBehindAs<CExport_Textaustausch>(data, this) ? 1 : 0;
}
