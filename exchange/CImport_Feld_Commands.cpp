// The tree commands of an import field: delete and the new supplements and additional columns. The
// field is neither copied nor pasted on through the menu: it takes entries by drop.

#include "exchange/CImport_Feld.h"
#include "exchange/CNummernkreis.h"
#include "exchange/CSuchtext.h"
#include "exchange/CVorzeichen.h"
#include "exchange/CZusatzspalte.h"
#include "exchange/ExchangeCommands.h"
#include "exchange/ExchangePaste.h"
#include "tree/DefinitionEntryOperations.h"

namespace {

// One pointer for all import fields, handed to LoadClassMenu at each request for the menu.
QMenu* gFieldMenu = nullptr;

} // namespace

QMenu* CImport_Feld::GetContextMenu()
{
    // Each pair is a range with both ends included: {2000, 2000} is deletion alone, {13001, 13004}
    // the four commands that create children.
    return LoadClassMenu(gFieldMenu, 1685, {{2000, 2000}, {13001, 13004}});
}

int CImport_Feld::OnUpdateTreeCommand(UINT commandId, CCmdUI* commandState)
{
    return ClaimExchangeCommand(
        commandId, commandState,
        {{2000, 2000}, {13001, 13004}, {13101, 13104}, {13201, 13204}, {13301, 13304}});
}

// A command added here also has to lie in a range claimed by OnUpdateTreeCommand and, to be shown,
// in one of GetContextMenu.
int CImport_Feld::OnTreeCommand(UINT commandId)
{
    return RunExchangeCommand(commandId, {{2000, [this] { RemoveEntry(); }},
                                          {13001, [this] { NewNummernkreis(); }},
                                          {13002, [this] { NewSuchtext(); }},
                                          {13003, [this] { NewVorzeichen(); }},
                                          {13004, [this] { NewZusatzspalte(); }}});
}

void CImport_Feld::RemoveEntry()
{
    RemoveDefinitionEntry(this);
}

// The three kinds of supplement share one list. As the new one goes to the front, GetFieldValue
// asks it before the older ones. The address of the list pointer is passed because the pointer is
// null in a new field.
void CImport_Feld::NewNummernkreis()
{
    AddNewFirst<CNummernkreis>(this, &m_Importfelderganzungen);
}

void CImport_Feld::NewSuchtext()
{
    AddNewFirst<CSuchtext>(this, &m_Importfelderganzungen);
}

void CImport_Feld::NewVorzeichen()
{
    AddNewFirst<CVorzeichen>(this, &m_Importfelderganzungen);
}

// Additional columns have their own list because their parts are added to the value instead of
// competing for it. The new one's part comes first after the value.
void CImport_Feld::NewZusatzspalte()
{
    AddNewFirst<CZusatzspalte>(this, &m_Zusatzspalten);
}

int CImport_Feld::CanPaste(const QMimeData* data)
{
    return FirstOfferedFormatBuildsAt(this, data,
                                      {Trial<CNummernkreis>("Nummernkreis_xml"),
                                       Trial<CSuchtext>("Suchtext_xml"), Trial<CVorzeichen>("Vorzeichen_xml"),
                                       Trial<CZusatzspalte>("Zusatzspalte_xml")})
               ? 1
               : 0;
}

// A field dropped on a field lands behind it, never inside it.
int CImport_Feld::Paste(const QMimeData* data, DWORD /*effect*/, CTreeDocument* /*document*/)
{
    // The chain stops at the first paste that succeeds, so data offered in several formats is
    // inserted once, with a field taking precedence over the supplements and additional columns.
    return PasteBehindAs<CImport_Feld>(data, this) ||
                   PasteFirstAs<CNummernkreis>(data, this, &m_Importfelderganzungen) ||
                   PasteFirstAs<CSuchtext>(data, this, &m_Importfelderganzungen) ||
                   PasteFirstAs<CVorzeichen>(data, this, &m_Importfelderganzungen) ||
                   PasteFirstAs<CZusatzspalte>(data, this, &m_Zusatzspalten)
               ? 1
               : 0;
}
