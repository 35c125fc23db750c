/*
 * Builds the export and import trees that the editing tests work on, and holds small helpers for
 * inspecting the result. The constructor fills both documents from the top down: each child is set
 * up as a local source, copied in below its parent, and the pointer to the copy is kept in a
 * member. Settle then resets the modified flags and hints, so that a test sees just what its own
 * action caused. Carrying turns an entry into clipboard data, while EntryAt and MarkedLast read
 * lists and hints without failing on empty ones.
 */
#include "tests/exchange/ExchangeEditTrees.h"

#include "exchange/ExportClipboardFormats.h"
#include "exchange/ImportClipboardFormats.h"
#include "platform/ClipboardFormats.h"
#include "tree/TreeHintNumbers.h"

#include <QMimeData>

ExchangeEditTrees::ExchangeEditTrees()
{
    exportDefinition = exportDocument.m_Root->Add(new CExport);
    exportDefinition->SetDateiname("kunden.txt");
    CExport_Feld fieldSource;
    fieldSource.SetFeldname("Kunde");
    // The returned pointer is the copy inside the tree, not fieldSource. Children have to go into
    // that copy, since the local source is gone when the constructor ends.
    exportField = static_cast<CExport_Feld*>(exportDefinition->InsertCopyAsChild(&fieldSource));
    CBedingung conditionSource;
    conditionSource.SetWert("Bonn");
    condition = static_cast<CBedingung*>(exportField->InsertCopyAsChild(&conditionSource));
    CExport_Textaustausch ruleSource;
    ruleSource.SetPropertyValue("suchen_nach", "ä");
    rule = static_cast<CExport_Textaustausch*>(exportField->InsertCopyAsChild(&ruleSource));

    importDefinition = importDocument.m_Root->Add(new CImport_aus_Textdatei);
    importDefinition->SetDateiname("daten.txt");
    CImport_Feld importSource;
    // A new child goes to the front of its list. "Notiz" is inserted before "Name", so "Name" ends
    // up at position 0 and "Notiz" at position 1.
    importSource.SetImportname("Notiz");
    otherImportField = static_cast<CImport_Feld*>(importDefinition->InsertCopyAsChild(&importSource));
    importSource.SetImportname("Name");
    importField = static_cast<CImport_Feld*>(importDefinition->InsertCopyAsChild(&importSource));
    CZusatzspalte columnSource;
    columnSource.SetPrefix("Ort: ");
    column = static_cast<CZusatzspalte*>(importField->InsertCopyAsChild(&columnSource));
    // Inserted as sign, search text, number range, the supplements stand the other way round:
    // number range 0, search text 1, sign 2. The paste tests rely on these positions.
    CVorzeichen signSource;
    signSource.SetBezeichnung("Vorzeichen");
    sign = static_cast<CVorzeichen*>(importField->InsertCopyAsChild(&signSource));
    CSuchtext searchSource;
    searchSource.SetBezeichnung("Suche");
    searchText = static_cast<CSuchtext*>(importField->InsertCopyAsChild(&searchSource));
    CNummernkreis numberSource;
    numberSource.SetBezeichnung("Nummer");
    numberRange = static_cast<CNummernkreis*>(importField->InsertCopyAsChild(&numberSource));
    Settle();
}

void ExchangeEditTrees::Settle()
{
    exportDocument.SetModifiedFlag(FALSE);
    importDocument.SetModifiedFlag(FALSE);
    exportDocument.m_View.m_Hints.clear();
    importDocument.m_View.m_Hints.clear();
}

CTreeEntry* EntryAt(CObArray* list, int index)
{
    // An index equal to the size gives null, so looking behind the last entry is a failed check
    // for the caller and not a read past the end.
    return list && index >= 0 && index < list->GetSize() ? static_cast<CTreeEntry*>(list->GetAt(index))
                                                         : nullptr;
}

bool MarkedLast(const QList<LPARAM>& hints)
{
    return !hints.isEmpty() && hints.last() == HINT_MARK;
}

std::unique_ptr<QMimeData> Carrying(const char* format, CTreeEntry* entry)
{
    // The formats are registered before the data are built. Carrying runs many times in one
    // process, so both calls must bear being repeated.
    RegisterExportClipboardFormats();
    RegisterImportClipboardFormats();
    auto data = std::make_unique<QMimeData>();
    SetClipboardFormatText(data.get(), RegisterClipboardFormat(format),
                           entry ? entry->ToXmlText() : CString("kein XML"));
    return data;
}
