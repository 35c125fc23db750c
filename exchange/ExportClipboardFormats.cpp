/*
 * Registers the clipboard formats of four export entry types by type name.
 */
#include "exchange/ExportClipboardFormats.h"

#include "tree/TreeEntryClipboard.h"

void RegisterExportClipboardFormats()
{
    for (const char* typeName : {"Export", "Export_Feld", "Bedingung", "Export_Textaustausch"})
        RegisterEntryClipboardFormats(typeName);
}
