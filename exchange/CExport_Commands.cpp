// The tree commands of an export definition: delete, copy, paste, a new field, the request for fields
// and the export run. 13003 is claimed and does nothing; the menu and the claims are the definitions' own.

#include "exchange/CExport.h"
#include "exchange/CExport_Feld.h"
#include "exchange/ExchangeCommands.h"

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
