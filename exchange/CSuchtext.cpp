/*
 * Looks for a text in one column of a row and answers with that text, a fixed text or the
 * alternative text. ComputeValue makes this choice from the members that Fields lists for storage,
 * and the creators pass their work on to shared templates with CSuchtext as the type.
 */
#include "exchange/CSuchtext.h"

#include "platform/CArchive.h"
#include "platform/ClipboardFormats.h"
#include "platform/XmlDocument.h"
#include "text/CScanner.h"
#include "text/NumberText.h"
#include "text/ValueText.h"
#include "tree/DefinitionEntryCreators.h"
#include "tree/ElementFields.h"
#include "ui/CApplicationImageList.h"

IMPLEMENT_SERIAL(CSuchtext, CImportfelderganzung, 1)

int CSuchtext::GetImageIndex()
{
    return g_nImage10429;
}

// Each field has a readable name and a second spelling without blanks or umlauts. The extra 1 on
// the first flag agrees with its initialiser in the header.
ElementFields CSuchtext::Fields()
{
    return ElementFields(
        this,
        {
            TextField("Bezeichnung", &m_Bezeichnung, "Bezeichnung", 1),
            TextField("Spaltenname in Textdatei", &m_SpaltennameInTextdatei, "Spaltenname_in_Textdatei", 1),
            IntegerField("Spalte in Textdatei", &m_SpalteInTextdatei, "Spalte_in_Textdatei", 1),
            TextField("Suchtext_", &m_Suchtext, "Suchtext_", 1),
            FlagField("gesuchten Text übernehmen", &m_GesuchtenTextUebernehmen, "gesuchten_Text_ubernehmen",
                      1, 1),
            FlagField("anderen Text übernehmen", &m_AnderenTextUebernehmen, "anderen_Text_ubernehmen", 1),
            TextField("Wert", &m_Wert, "Wert", 1),
            TextField("Alternativtext", &m_Alternativtext, "Alternativtext", 1),
        });
}

CSuchtext* CSuchtext::CreateFromClipboardFormat(const QMimeData* data, UINT format,
                                                const CString& elementName, CTreeEntry* parent)
{
    return CreateFromClipboardFormatAs<CSuchtext>(data, format, elementName, parent);
}

CSuchtext* CSuchtext::CreateFromXmlText(const CString& text, const CString& elementName, CTreeEntry* parent)
{
    return CreateFromXmlTextAs<CSuchtext>(text, elementName, parent);
}

CSuchtext* CSuchtext::CreateFromClipboard(const QMimeData* data, CTreeEntry* parent)
{
    return CreateFromClipboardFormat(data, RegisterClipboardFormat("Suchtext_xml"), "Suchtext", parent);
}

// With column 2 holding "Rechnung 4711" and the search text "4711", the default flags give "4711":
// the search text itself, not the whole column.
CString CSuchtext::ComputeValue(const CStringArray& row)
{
    // Columns count from 1, so 0, the initial value, means that no column is chosen.
    if (m_SpalteInTextdatei < 1)
        return m_Alternativtext;
    const CString text = ColumnText(row, m_SpalteInTextdatei);
    if (text.Find(m_Suchtext) < 0)
        return m_Alternativtext;
    // Tested first, so the search text wins if both flags are set.
    if (m_GesuchtenTextUebernehmen)
        return m_Suchtext;
    if (m_AnderenTextUebernehmen)
        return m_Wert;
    // Reached when the text was found but neither flag is set.
    return m_Alternativtext;
}
