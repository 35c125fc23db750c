// The tree commands of an export definition: delete, copy, paste, a new field, the request for fields
// and the export run. 13003 is claimed and does nothing.

#include "exchange/CExport.h"
#include "exchange/CExport_Feld.h"
#include "exchange/ExchangeCommands.h"
#include "tree/TreeDragState.h"
#include "tree/TreeEntryClipboard.h"

namespace {

QMenu* gExportMenu = nullptr;

} // namespace

QMenu* CExport::GetContextMenu()
{
    return LoadDefinitionMenu(gExportMenu, 10106);
}

int CExport::OnUpdateTreeCommand(UINT commandId, CCmdUI* commandState)
{
    return ClaimDefinitionCommand(commandId, commandState);
}

int CExport::OnTreeCommand(UINT commandId)
{
    return RunExchangeCommand(commandId, {{2000, [this] { RemoveEntry(); }},
                                          {2001, [this] { CopyToClipboard(); }},
                                          {2003, [this] { PasteFromClipboard(); }},
                                          {13003, [this] { OnCommand13003(); }},
                                          {13004, [this] { NewExportField(); }},
                                          {13005, [this] { AddExportFields(); }},
                                          {13006, [this] { Export(); }}});
}

void CExport::CopyToClipboard()
{
    CopyEntryToClipboard(this);
}

void CExport::PasteFromClipboard()
{
    Paste(SystemClipboardData(), DROPEFFECT_COPY, nullptr);
}

int CExport::Paste(const QMimeData* data, DWORD /*effect*/, CTreeDocument* /*document*/)
{
    return PasteBehindAs<CExport>(data, this) || PasteFirstAs<CExport_Feld>(data, this, &m_Exportfelder) ? 1
                                                                                                         : 0;
}
