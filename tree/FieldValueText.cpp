/*
 * Turns property texts into numbers and flags and back. Reading accepts many spellings, writing a
 * flag gives just "Ja" or "Nein", and both read back as the same flag.
 */
#include "tree/FieldValueText.h"

#include "text/NumberText.h"
#include "text/ValueText.h"
#include "tree/CDataNote.h"
#include "tree/CTreeEntry.h"

#include <QStringList>

double DefinitionDecimalValue(const CString& text)
{
    // Replaces in a copy, so the caller's text keeps its comma: "3,5" is parsed as "3.5".
    CString point = text;
    point.Replace(",", ".");
    return StringToDouble(point);
}

int DefinitionIntegerValue(const CString& text)
{
    return StringToInt(text);
}

CString DefinitionFlagText(int value)
{
    return value ? "Ja" : "Nein";
}

int DefinitionFlagValue(const CString& text)
{
    static const QStringList clearing = {"", "FALSE", "FALSCH", "0", "N", "NO", "NEIN"};
    static const QStringList setting = {"TRUE", "WAHR", "1", "X", "J", "Y", "YES", "JA"};
    const QString word = text.q().toUpper();
    if (clearing.contains(word))
        return 0;
    if (setting.contains(word))
        return 1;
    // "-3" is in neither list and gives 0, "2" gives 1.
    return StringToInt(text) > 0 ? 1 : 0;
}

CString DataNoteIdText(CTreeEntry* entry)
{
    CDataNote* note = entry ? entry->GetDataNote() : nullptr;
    if (!note)
        return "-";
    return IntToStr(note->GetNumber());
}
