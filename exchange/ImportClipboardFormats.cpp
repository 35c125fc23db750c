/*
 * Registers the clipboard formats of seven import entry types, one call per type name.
 */
#include "exchange/ImportClipboardFormats.h"

#include "tree/TreeEntryClipboard.h"

void RegisterImportClipboardFormats()
{
    for (const char* typeName : {"Import_aus_Textdatei", "Import_Feld", "Zusatzspalte", "Importfelderganzung",
                                 "Nummernkreis", "Suchtext", "Vorzeichen"})
        RegisterEntryClipboardFormats(typeName);
}
