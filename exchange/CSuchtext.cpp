#include "exchange/CSuchtext.h"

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

IMPLEMENT_SERIAL(CSuchtext, CImportfelderganzung, 1)

int CSuchtext::GetImageIndex()
{
    return g_nImage10429;
}

ElementFields CSuchtext::Fields()
{
    using Kind = ElementFieldKind;
    return ElementFields(
        this, {
                  {"Bezeichnung", true, Kind::Text, &m_Bezeichnung, "Bezeichnung"},
                  {"Spaltenname in Textdatei", true, Kind::Text, &m_SpaltennameInTextdatei,
                   "Spaltenname_in_Textdatei"},
                  {"Spalte in Textdatei", false, Kind::Integer, &m_SpalteInTextdatei, "Spalte_in_Textdatei"},
                  {"Suchtext_", true, Kind::Text, &m_Suchtext, "Suchtext_"},
                  {"gesuchten Text übernehmen", false, Kind::Flag, &m_GesuchtenTextUebernehmen,
                   "gesuchten_Text_ubernehmen"},
                  {"anderen Text übernehmen", false, Kind::Flag, &m_AnderenTextUebernehmen,
                   "anderen_Text_ubernehmen"},
                  {"Wert", true, Kind::Text, &m_Wert, "Wert"},
                  {"Alternativtext", true, Kind::Text, &m_Alternativtext, "Alternativtext"},
              });
}

void CSuchtext::SerializeMembers(CArchive& archive)
{
    if (archive.IsStoring())
        archive << m_Bezeichnung << m_SpaltennameInTextdatei << m_SpalteInTextdatei << m_Suchtext
                << m_GesuchtenTextUebernehmen << m_AnderenTextUebernehmen << m_Wert << m_Alternativtext;
    else
        archive >> m_Bezeichnung >> m_SpaltennameInTextdatei >> m_SpalteInTextdatei >> m_Suchtext >>
            m_GesuchtenTextUebernehmen >> m_AnderenTextUebernehmen >> m_Wert >> m_Alternativtext;
}

void CSuchtext::WriteMembersXml(TiXmlElement* element)
{
    WriteXmlTextChild(element, "Bezeichnung", m_Bezeichnung);
    WriteXmlTextChild(element, "Spaltenname_in_Textdatei", m_SpaltennameInTextdatei);
    if (m_SpalteInTextdatei != 0)
        SetXmlAttribute(element, "Spalte_in_Textdatei", IntToStr(m_SpalteInTextdatei));
    WriteXmlTextChild(element, "Suchtext_", m_Suchtext);
    WriteXmlFlag(element, "gesuchten_Text_ubernehmen", m_GesuchtenTextUebernehmen, 1);
    WriteXmlFlag(element, "anderen_Text_ubernehmen", m_AnderenTextUebernehmen, 0);
    WriteXmlTextChild(element, "Wert", m_Wert);
    WriteXmlTextChild(element, "Alternativtext", m_Alternativtext);
}

void CSuchtext::LoadMembersXml(TiXmlElement* element)
{
    m_Bezeichnung = ReadXmlTextChild(element, "Bezeichnung");
    m_SpaltennameInTextdatei = ReadXmlTextChild(element, "Spaltenname_in_Textdatei");
    m_SpalteInTextdatei = StringToInt(GetXmlAttribute(element, "Spalte_in_Textdatei"));
    m_Suchtext = ReadXmlTextChild(element, "Suchtext_");
    m_GesuchtenTextUebernehmen = ReadXmlFlag(element, "gesuchten_Text_ubernehmen", 1);
    m_AnderenTextUebernehmen = ReadXmlFlag(element, "anderen_Text_ubernehmen", 0);
    m_Wert = ReadXmlTextChild(element, "Wert");
    m_Alternativtext = ReadXmlTextChild(element, "Alternativtext");
}

void CSuchtext::ResetToDefaults()
{
    CImportfelderganzung::ResetToDefaults();
    m_Bezeichnung.Empty();
    m_SpaltennameInTextdatei.Empty();
    m_SpalteInTextdatei = 0;
    m_Suchtext.Empty();
    m_GesuchtenTextUebernehmen = 1;
    m_AnderenTextUebernehmen = 0;
    m_Wert.Empty();
    m_Alternativtext.Empty();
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

CString CSuchtext::ComputeValue(const CStringArray& row)
{
    if (m_SpalteInTextdatei < 1)
        return m_Alternativtext;
    const CString text = ColumnText(row, m_SpalteInTextdatei);
    if (text.Find(m_Suchtext) < 0)
        return m_Alternativtext;
    if (m_GesuchtenTextUebernehmen)
        return m_Suchtext;
    if (m_AnderenTextUebernehmen)
        return m_Wert;
    return m_Alternativtext;
}
