// The tree commands of an additional column: delete, copy and paste; 13002 is claimed and does
// nothing. A pasted or dropped column lands behind this one.

#include "exchange/CZusatzspalte.h"
#include "exchange/ExchangeCommands.h"
#include "exchange/ExchangePaste.h"
#include "platform/ClipboardFormats.h"
#include "tree/DefinitionEntryOperations.h"
#include "tree/TreeEntryClipboard.h"

#include <memory>

namespace {

// One pointer for all columns, handed by reference to LoadSameKindMenu.
QMenu* gColumnMenu = nullptr;

} // namespace

QMenu* CZusatzspalte::GetContextMenu()
{
    return LoadSameKindMenu(gColumnMenu, 10436);
}

int CZusatzspalte::OnUpdateTreeCommand(UINT commandId, CCmdUI* commandState)
{
    return ClaimSameKindCommand(commandId, commandState);
}

int CZusatzspalte::OnTreeCommand(UINT commandId)
{
    // The actions go through virtual methods, so an override in a derived class takes effect here.
    // 13002 answers 1 although its handler is empty.
    return RunExchangeCommand(commandId, {{2000, [this] { RemoveEntry(); }},
                                          {2001, [this] { CopyToClipboard(); }},
                                          {2003, [this] { PasteFromClipboard(); }},
                                          {13002, [this] { OnCommand13002(); }}});
}

void CZusatzspalte::RemoveEntry()
{
    RemoveDefinitionEntry(this);
}

int CZusatzspalte::CanPaste(const QMimeData* data)
{
    // Null data is ruled out first, before MayPasteAt refreshes the views. Only the XML format is
    // looked for.
    if (!data || !MayPasteAt(this) || !HasClipboardFormat(data, RegisterClipboardFormat("Zusatzspalte_xml")))
        return 0;
    // The offered format alone does not prove that the data can be read, so a column is really
    // created with this one as parent; the pointer frees it on return.
    std::unique_ptr<CZusatzspalte> trial(CreateFromClipboard(data, this));
    return trial ? 1 : 0;
}

void CZusatzspalte::CopyToClipboard()
{
    CopyEntryToClipboard(this);
}

void CZusatzspalte::PasteFromClipboard()
{
    PasteBehindAs<CZusatzspalte>(SystemClipboardData(), this);
}

int CZusatzspalte::Paste(const QMimeData* data, DWORD /*effect*/, CTreeDocument* /*document*/)
{
    // The drop effect plays no part, so a move and a copy insert alike.
    return PasteBehindAs<CZusatzspalte>(data, this) ? 1 : 0;
}
