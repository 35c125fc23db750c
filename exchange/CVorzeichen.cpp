/*
 * Reads one column as a number and gives a fixed text or the amount without its sign, with
 * separate settings for the two signs. ComputeValue first rules out a missing column and text that
 * is no number, then picks the branch by sign. Fields lists the same settings for storage, and the
 * creators build entries from clipboard or XML data.
 */
#include "exchange/CVorzeichen.h"

#include "platform/CArchive.h"
#include "platform/ClipboardFormats.h"
#include "platform/XmlDocument.h"
#include "text/CScanner.h"
#include "text/NumberText.h"
#include "text/ValueText.h"
#include "tree/DefinitionEntryCreators.h"
#include "tree/ElementFields.h"
#include "ui/CApplicationImageList.h"

IMPLEMENT_SERIAL(CVorzeichen, CImportfelderganzung, 1)

int CVorzeichen::GetImageIndex()
{
    return g_nImage10426;
}

// The flags for the two signs differ in name only by a trailing blank or underscore: "Betrag " is
// the positive one, "Betrag" the negative one. Trimming these names would make them collide.
ElementFields CVorzeichen::Fields()
{
    return ElementFields(
        this,
        {
            TextField("Bezeichnung", &m_Bezeichnung, "Bezeichnung", 1),
            TextField("Spaltenname in Textdatei", &m_SpaltennameInTextdatei, "Spaltenname_in_Textdatei", 1),
            IntegerField("Spalte in Textdatei", &m_SpalteInTextdatei, "Spalte_in_Textdatei", 1),
            FlagField("fester Wert ", &m_FesterWertPositiv, "fester_Wert_", 1),
            TextField("Groesserwert", &m_Groesserwert, "Groesserwert", 1),
            FlagField("Betrag ", &m_BetragPositiv, "Betrag_", 1, 1),
            FlagField("fester Wert", &m_FesterWertNegativ, "fester_Wert", 1),
            TextField("Kleinerwert", &m_Kleinerwert, "Kleinerwert", 1),
            FlagField("Betrag", &m_BetragNegativ, "Betrag", 1, 1),
        });
}

CVorzeichen* CVorzeichen::CreateFromClipboardFormat(const QMimeData* data, UINT format,
                                                    const CString& elementName, CTreeEntry* parent)
{
    return CreateFromClipboardFormatAs<CVorzeichen>(data, format, elementName, parent);
}

CVorzeichen* CVorzeichen::CreateFromXmlText(const CString& text, const CString& elementName,
                                            CTreeEntry* parent)
{
    return CreateFromXmlTextAs<CVorzeichen>(text, elementName, parent);
}

CVorzeichen* CVorzeichen::CreateFromClipboard(const QMimeData* data, CTreeEntry* parent)
{
    return CreateFromClipboardFormat(data, RegisterClipboardFormat("Vorzeichen_xml"), "Vorzeichen", parent);
}

CString CVorzeichen::ComputeValue(const CStringArray& row)
{
    if (m_SpalteInTextdatei < 1)
        return CString();
    const CString text = ColumnText(row, m_SpalteInTextdatei);
    if (!IsNumber(text))
        return CString();
    const double value = StringToDouble(text);
    // Zero counts as positive and so follows the positive settings.
    if (value >= 0) {
        if (m_FesterWertPositiv)
            return m_Groesserwert;
        // Negative zero also passes the test above; replacing it by 0.0 keeps a minus sign out of
        // the text.
        return m_BetragPositiv ? DoubleStr(value == 0 ? 0.0 : value, 4) : CString();
    }
    // The fixed text takes precedence over the amount here as well, and with both flags off the
    // result is empty.
    if (m_FesterWertNegativ)
        return m_Kleinerwert;
    return m_BetragNegativ ? DoubleStr(-value, 4) : CString();
}
