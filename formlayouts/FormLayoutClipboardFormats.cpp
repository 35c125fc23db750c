/*
 * Registers the clipboard formats of nine form-layout type names, one
 * RegisterEntryClipboardFormats call for each, in the order listed.
 */
#include "formlayouts/FormLayoutClipboardFormats.h"

#include "tree/TreeEntryClipboard.h"

void RegisterFormLayoutClipboardFormats()
{
    for (const char* typeName :
         {"Bericht_Vorschau", "Formularlayout", "Rahmenelement", "Formular_Linie", "Formular_Text",
          "Formular_Bitmap", "Formular_Zeichenelementgruppe", "Formularbedingung", "Layouteinstellungen"})
        RegisterEntryClipboardFormats(typeName);
}
