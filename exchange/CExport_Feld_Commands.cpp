// The tree commands of an export field: delete, a new condition and a new rule; 13000 is claimed and
// does nothing. The field is neither copied nor pasted on through the menu: it takes entries by drop.

#include "exchange/CBedingung.h"
#include "exchange/CExport_Feld.h"
#include "exchange/CExport_Textaustausch.h"
#include "exchange/ExchangeCommands.h"

namespace {

QMenu* gFieldMenu = nullptr;

} // namespace

QMenu* CExport_Feld::GetContextMenu()
{
    return LoadClassMenu(gFieldMenu, 10107, {{2000, 2000}, {13000, 13000}, {13002, 13003}});
}

int CExport_Feld::OnUpdateTreeCommand(UINT commandId, CCmdUI* commandState)
{
    return ClaimExchangeCommand(commandId, commandState,
                                {{2000, 2000},
                                 {13000, 13000},
                                 {13002, 13003},
                                 {13100, 13100},
                                 {13102, 13103},
                                 {13200, 13200},
                                 {13202, 13203},
                                 {13300, 13300},
                                 {13302, 13303}});
}

int CExport_Feld::OnTreeCommand(UINT commandId)
{
    return RunExchangeCommand(commandId, {{2000, [this] { RemoveEntry(); }},
                                          {13000, [this] { OnCommand13000(); }},
                                          {13002, [this] { NewBedingung(); }},
                                          {13003, [this] { NewExportTextaustausch(); }}});
}

// A field dropped on a field lands behind it, never inside it.
int CExport_Feld::Paste(const QMimeData* data, DWORD /*effect*/, CTreeDocument* /*document*/)
{
    return PasteBehindAs<CExport_Feld>(data, this) || PasteFirstAs<CBedingung>(data, this, &m_Bedingungen) ||
                   PasteFirstAs<CExport_Textaustausch>(data, this, &m_Textaustausch)
               ? 1
               : 0;
}
