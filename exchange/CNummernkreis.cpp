#include "exchange/CNummernkreis.h"

#include "exchange/ExchangeXml.h"
#include "formlayouts/FormLayoutCreators.h"
#include "platform/CArchive.h"
#include "platform/ClipboardFormats.h"
#include "platform/XmlDocument.h"
#include "text/CScanner.h"
#include "text/NumberText.h"
#include "text/ValueText.h"
#include "tree/ElementFields.h"
#include "ui/CApplicationImageList.h"

IMPLEMENT_SERIAL(CNummernkreis, CImportfelderganzung, 1)

int CNummernkreis::GetImageIndex()
{
    return g_nImage10428;
}

ElementFields CNummernkreis::Fields()
{
    using Kind = ElementFieldKind;
    return ElementFields(
        this, {
                  {"Bezeichnung", true, Kind::Text, &m_Bezeichnung, "Bezeichnung"},
                  {"Spaltenname in Textdatei", true, Kind::Text, &m_SpaltennameInTextdatei,
                   "Spaltenname_in_Textdatei"},
                  {"Spalte in Textdatei", false, Kind::Integer, &m_SpalteInTextdatei, "Spalte_in_Textdatei"},
                  {"min-Nummer", false, Kind::Integer, &m_MinNummer, "min_Nummer"},
                  {"max-Nummer", false, Kind::Integer, &m_MaxNummer, "max_Nummer"},
                  {"Nummer übernehmen", false, Kind::Flag, &m_NummerUebernehmen, "Nummer_ubernehmen"},
                  {"Text übernehmen", false, Kind::Flag, &m_TextUebernehmen, "Text_ubernehmen"},
                  {"Wert", true, Kind::Text, &m_Wert, "Wert"},
                  {"Alternativtext", true, Kind::Text, &m_Alternativtext, "Alternativtext"},
              });
}

void CNummernkreis::SerializeMembers(CArchive& archive)
{
    if (archive.IsStoring())
        archive << m_Bezeichnung << m_SpaltennameInTextdatei << m_SpalteInTextdatei << m_MinNummer
                << m_MaxNummer << m_NummerUebernehmen << m_TextUebernehmen << m_Wert << m_Alternativtext;
    else
        archive >> m_Bezeichnung >> m_SpaltennameInTextdatei >> m_SpalteInTextdatei >> m_MinNummer >>
            m_MaxNummer >> m_NummerUebernehmen >> m_TextUebernehmen >> m_Wert >> m_Alternativtext;
}

void CNummernkreis::WriteMembersXml(TiXmlElement* element)
{
    WriteXmlTextChild(element, "Bezeichnung", m_Bezeichnung);
    WriteXmlTextChild(element, "Spaltenname_in_Textdatei", m_SpaltennameInTextdatei);
    if (m_SpalteInTextdatei != 0)
        SetXmlAttribute(element, "Spalte_in_Textdatei", IntToStr(m_SpalteInTextdatei));
    if (m_MinNummer != 0)
        SetXmlAttribute(element, "min_Nummer", IntToStr(m_MinNummer));
    if (m_MaxNummer != 0)
        SetXmlAttribute(element, "max_Nummer", IntToStr(m_MaxNummer));
    WriteXmlFlag(element, "Nummer_ubernehmen", m_NummerUebernehmen, 1);
    WriteXmlFlag(element, "Text_ubernehmen", m_TextUebernehmen, 0);
    WriteXmlTextChild(element, "Wert", m_Wert);
    WriteXmlTextChild(element, "Alternativtext", m_Alternativtext);
}

void CNummernkreis::LoadMembersXml(TiXmlElement* element)
{
    m_Bezeichnung = ReadXmlTextChild(element, "Bezeichnung");
    m_SpaltennameInTextdatei = ReadXmlTextChild(element, "Spaltenname_in_Textdatei");
    m_SpalteInTextdatei = StringToInt(GetXmlAttribute(element, "Spalte_in_Textdatei"));
    m_MinNummer = StringToInt(GetXmlAttribute(element, "min_Nummer"));
    m_MaxNummer = StringToInt(GetXmlAttribute(element, "max_Nummer"));
    m_NummerUebernehmen = ReadXmlFlag(element, "Nummer_ubernehmen", 1);
    m_TextUebernehmen = ReadXmlFlag(element, "Text_ubernehmen", 0);
    m_Wert = ReadXmlTextChild(element, "Wert");
    m_Alternativtext = ReadXmlTextChild(element, "Alternativtext");
}

void CNummernkreis::ResetToDefaults()
{
    CImportfelderganzung::ResetToDefaults();
    m_Bezeichnung.Empty();
    m_SpaltennameInTextdatei.Empty();
    m_SpalteInTextdatei = 0;
    m_MinNummer = 0;
    m_MaxNummer = 0;
    m_NummerUebernehmen = 1;
    m_TextUebernehmen = 0;
    m_Wert.Empty();
    m_Alternativtext.Empty();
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
    if (m_SpalteInTextdatei < 1)
        return m_Alternativtext;
    CScanner scanner(ColumnText(row, m_SpalteInTextdatei));
    for (;;) {
        CString word;
        scanner.GetWord(word);
        if (word.IsEmpty())
            return m_Alternativtext;
        while (!word.IsEmpty() && !IsNumber(word.Left(1)))
            word = word.Mid(1);
        if (!IsNumber(word))
            continue;
        const int number = StringToInt(word);
        if (number < m_MinNummer || number > m_MaxNummer)
            continue;
        if (m_NummerUebernehmen)
            return IntToStr(number);
        if (m_TextUebernehmen)
            return m_Wert;
    }
}
