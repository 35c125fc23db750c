// The tree commands of the field supplements CNummernkreis, CSuchtext and CVorzeichen: delete, copy
// and paste; 13003 to 13005 are claimed and do nothing. Each kind keeps its own menu. The base
// supplement shows no menu and takes no command. A drop is offered for any of the three kinds, but
// only an entry of the target's own kind (or a base supplement) is pasted behind it.

#include "exchange/CImportfelderganzung.h"
#include "exchange/CNummernkreis.h"
#include "exchange/CSuchtext.h"
#include "exchange/CVorzeichen.h"
#include "exchange/ExchangeCommands.h"
#include "exchange/ExchangePaste.h"
#include "platform/ClipboardFormats.h"
#include "tree/DefinitionEntryOperations.h"
#include "tree/TreeEntryClipboard.h"

namespace {

struct KindMenu
{
    const char* typeName;
    UINT resourceId;
    QMenu* menu;
};

KindMenu gKindMenus[] = {
    {"Nummernkreis", 10403, nullptr}, {"Suchtext", 10411, nullptr}, {"Vorzeichen", 10423, nullptr}};

KindMenu* MenuOf(const CString& typeName)
{
    for (KindMenu& kind : gKindMenus)
        if (typeName == kind.typeName)
            return &kind;
    return nullptr;
}

// A new entry of the target's own kind from the data, with the target's parent.
CTreeEntry* PasteOwnKindBehind(const QMimeData* data, CTreeEntry* target)
{
    if (dynamic_cast<CNummernkreis*>(target))
        return PasteBehindAs<CNummernkreis>(data, target);
    if (dynamic_cast<CSuchtext*>(target))
        return PasteBehindAs<CSuchtext>(data, target);
    if (dynamic_cast<CVorzeichen*>(target))
        return PasteBehindAs<CVorzeichen>(data, target);
    return nullptr;
}

} // namespace

QMenu* CImportfelderganzung::GetContextMenu()
{
    KindMenu* kind = IsKind() ? MenuOf(GetTypeName()) : nullptr;
    if (!kind)
        return nullptr;
    return LoadClassMenu(kind->menu, kind->resourceId, {{2000, 2001}, {2003, 2003}, {13003, 13005}});
}

int CImportfelderganzung::OnUpdateTreeCommand(UINT commandId, CCmdUI* commandState)
{
    if (!IsKind())
        return 0;
    return ClaimExchangeCommand(
        commandId, commandState,
        {{2000, 2001}, {2003, 2003}, {13003, 13005}, {13103, 13105}, {13203, 13205}, {13303, 13305}});
}

int CImportfelderganzung::OnTreeCommand(UINT commandId)
{
    if (!IsKind())
        return 0;
    return RunExchangeCommand(commandId, {{2000, [this] { RemoveEntry(); }},
                                          {2001, [this] { CopyToClipboard(); }},
                                          {2003, [this] { PasteFromClipboard(); }},
                                          {13003, [this] { OnCommand13003(); }},
                                          {13004, [this] { OnCommand13004(); }},
                                          {13005, [this] { OnCommand13005(); }}});
}

void CImportfelderganzung::RemoveEntry()
{
    RemoveDefinitionEntry(this);
}

int CImportfelderganzung::CanPaste(const QMimeData* data)
{
    if (!IsKind() || !data || !GrantsPaste(this))
        return 0;
    return FirstOfferedFormatBuilds(this, data,
                                    {Trial<CNummernkreis>("Nummernkreis_xml"),
                                     Trial<CSuchtext>("Suchtext_xml"), Trial<CVorzeichen>("Vorzeichen_xml")},
                                    true)
               ? 1
               : 0;
}

void CImportfelderganzung::CopyToClipboard()
{
    if (IsKind())
        CopyEntryToClipboard(this);
}

void CImportfelderganzung::PasteFromClipboard()
{
    if (IsKind())
        PasteOwnKindBehind(SystemClipboardData(), this);
}

int CImportfelderganzung::Paste(const QMimeData* data, DWORD /*effect*/, CTreeDocument* /*document*/)
{
    return PasteOwnKindBehind(data, this) || PasteBehindAs<CImportfelderganzung>(data, this) ? 1 : 0;
}

CImportfelderganzung* CImportfelderganzung::CreateFromClipboard(const QMimeData* data, CTreeEntry* parent)
{
    return CreateFromClipboardFormat(data, RegisterClipboardFormat("Importfelderganzung_xml"),
                                     "Importfelderganzung", parent);
}
