/*
 * Looks through the words of one column for the first number within a range and yields that
 * number, a fixed text or the alternative text. The properties in Fields set the column, the
 * limits and which result is given, and ComputeValue applies them to one record without changing
 * the entry.
 */
#include "exchange/CNummernkreis.h"

#include "platform/CArchive.h"
#include "platform/ClipboardFormats.h"
#include "platform/XmlDocument.h"
#include "text/CScanner.h"
#include "text/NumberText.h"
#include "text/ValueText.h"
#include "tree/DefinitionEntryCreators.h"
#include "tree/ElementFields.h"
#include "ui/CApplicationImageList.h"

IMPLEMENT_SERIAL(CNummernkreis, CImportfelderganzung, 1)

int CNummernkreis::GetImageIndex()
{
    return g_nImage10428;
}

// The table serves the archive and the XML alike, so changing a row affects both stored forms.
ElementFields CNummernkreis::Fields()
{
    return ElementFields(
        this,
        {
            TextField("Bezeichnung", &m_Bezeichnung, "Bezeichnung", 1),
            TextField("Spaltenname in Textdatei", &m_SpaltennameInTextdatei, "Spaltenname_in_Textdatei", 1),
            IntegerField("Spalte in Textdatei", &m_SpalteInTextdatei, "Spalte_in_Textdatei", 1),
            IntegerField("min-Nummer", &m_MinNummer, "min_Nummer", 1),
            IntegerField("max-Nummer", &m_MaxNummer, "max_Nummer", 1),
            FlagField("Nummer übernehmen", &m_NummerUebernehmen, "Nummer_ubernehmen", 1, 1),
            FlagField("Text übernehmen", &m_TextUebernehmen, "Text_ubernehmen", 1),
            TextField("Wert", &m_Wert, "Wert", 1),
            TextField("Alternativtext", &m_Alternativtext, "Alternativtext", 1),
        });
}

CNummernkreis* CNummernkreis::CreateFromClipboardFormat(const QMimeData* data, UINT format,
                                                        const CString& elementName, CTreeEntry* parent)
{
    return CreateFromClipboardFormatAs<CNummernkreis>(data, format, elementName, parent);
}

CNummernkreis* CNummernkreis::CreateFromXmlText(const CString& text, const CString& elementName,
                                                CTreeEntry* parent)
{
    return CreateFromXmlTextAs<CNummernkreis>(text, elementName, parent);
}

CNummernkreis* CNummernkreis::CreateFromClipboard(const QMimeData* data, CTreeEntry* parent)
{
    return CreateFromClipboardFormat(data, RegisterClipboardFormat("Nummernkreis_xml"), "Nummernkreis",
                                     parent);
}

CString CNummernkreis::ComputeValue(const CStringArray& row)
{
    // Columns count from 1; a smaller value means none is set, and ColumnText must not be called
    // with it.
    if (m_SpalteInTextdatei < 1)
        return m_Alternativtext;
    CScanner scanner(ColumnText(row, m_SpalteInTextdatei));
    for (;;) {
        CString word;
        scanner.GetWord(word);
        // Running out of words is the only way to the alternative text once the scan has begun.
        if (word.IsEmpty())
            return m_Alternativtext;
        // Strips what stands before the first digit, so "RE150" becomes "150". Anything behind the
        // digits stays and is judged by the test of the whole word below.
        while (!word.IsEmpty() && !IsNumber(word.Left(1)))
            word = word.Mid(1);
        if (!IsNumber(word))
            continue;
        const int number = StringToInt(word);
        // Both limits belong to the range: with 100 to 200, 100 and 200 match, while 99 is passed
        // over and the next word is tried.
        if (number < m_MinNummer || number > m_MaxNummer)
            continue;
        // The text is made from the integer, not from the word, so leading zeros are not carried
        // over.
        if (m_NummerUebernehmen)
            return IntToStr(number);
        // Reached only when the number itself is not wanted, so that flag wins if both are set.
        // With neither set, a match yields nothing and the scan runs on to the alternative text.
        if (m_TextUebernehmen)
            return m_Wert;
    }
}
