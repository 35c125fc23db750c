// The tree commands of an import definition: delete, copy, paste, a new field, the request for fields
// and the import run. 13003 is claimed and does nothing.

#include "exchange/CImport_Feld.h"
#include "exchange/CImport_aus_Textdatei.h"
#include "exchange/ExchangeCommands.h"
#include "exchange/ExchangePaste.h"
#include "tree/DefinitionEntryOperations.h"
#include "platform/ClipboardFormats.h"
#include "tree/TreeDragState.h"
#include "tree/TreeEntryClipboard.h"

#include <memory>

namespace {

QMenu* gImportMenu = nullptr;

} // namespace

QMenu* CImport_aus_Textdatei::GetContextMenu()
{
    return LoadDefinitionMenu(gImportMenu, 10090);
}

int CImport_aus_Textdatei::OnUpdateTreeCommand(UINT commandId, CCmdUI* commandState)
{
    return ClaimDefinitionCommand(commandId, commandState);
}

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

void CImport_aus_Textdatei::RemoveEntry()
{
    RemoveDefinitionEntry(this);
}

void CImport_aus_Textdatei::NewImportField()
{
    AddNewFirst<CImport_Feld>(this, &m_Importfelder);
}

int CImport_aus_Textdatei::CanPaste(const QMimeData* data)
{
    if (!data || !MayPasteAt(this))
        return 0;
    if (HasClipboardFormat(data, RegisterClipboardFormat("Import_aus_Textdatei_xml"))) {
        std::unique_ptr<CImport_aus_Textdatei> trial(CreateFromClipboard(data, GetParent()));
        return trial ? 1 : 0;
    }
    if (HasClipboardFormat(data, RegisterClipboardFormat("Import_Feld_xml"))) {
        std::unique_ptr<CImport_Feld> trial(CImport_Feld::CreateFromClipboard(data, this));
        return trial ? 1 : 0;
    }
    return 0;
}

void CImport_aus_Textdatei::CopyToClipboard()
{
    CopyEntryToClipboard(this);
}

void CImport_aus_Textdatei::PasteFromClipboard()
{
    Paste(SystemClipboardData(), DROPEFFECT_COPY, nullptr);
}

int CImport_aus_Textdatei::Paste(const QMimeData* data, DWORD /*effect*/, CTreeDocument* /*document*/)
{
    return PasteBehindAs<CImport_aus_Textdatei>(data, this) ||
                   PasteFirstAs<CImport_Feld>(data, this, &m_Importfelder)
               ? 1
               : 0;
}
