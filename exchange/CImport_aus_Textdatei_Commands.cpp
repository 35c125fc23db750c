// The tree commands of an import definition: delete, copy, paste, a new field, the request for fields
// and the import run. 13003 is claimed and does nothing.

#include "exchange/CImport_Feld.h"
#include "exchange/CImport_aus_Textdatei.h"
#include "exchange/ExchangeCommands.h"

int CImport_aus_Textdatei::OnTreeCommand(UINT commandId)
{
    return RunExchangeCommand(commandId, {{2000, [this] { RemoveEntry(); }},
                                          {2001, [this] { CopyToClipboard(); }},
                                          {2003, [this] { PasteFromClipboard(); }},
                                          {13003, [this] { OnCommand13003(); }},
                                          {13004, [this] { NewImportField(); }},
                                          {13005, [this] { AddImportFields(); }},
                                          {13006, [this] { Import(); }}});
}

void CImport_aus_Textdatei::NewImportField()
{
    AddNewFirst<CImport_Feld>(this, &m_Felder);
}
