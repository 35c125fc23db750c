#include "exchange/CVorzeichen.h"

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

IMPLEMENT_SERIAL(CVorzeichen, CImportfelderganzung, 1)

int CVorzeichen::GetImageIndex()
{
    return g_nImage10426;
}

ElementFields CVorzeichen::Fields()
{
    using Kind = ElementFieldKind;
    return ElementFields(
        this, {
                  {"Bezeichnung", true, Kind::Text, &m_Bezeichnung, "Bezeichnung"},
                  {"Spaltenname in Textdatei", true, Kind::Text, &m_SpaltennameInTextdatei,
                   "Spaltenname_in_Textdatei"},
                  {"Spalte in Textdatei", false, Kind::Integer, &m_SpalteInTextdatei, "Spalte_in_Textdatei"},
                  {"fester Wert ", false, Kind::Flag, &m_FesterWertPositiv, "fester_Wert_"},
                  {"Groesserwert", true, Kind::Text, &m_Groesserwert, "Groesserwert"},
                  {"Betrag ", false, Kind::Flag, &m_BetragPositiv, "Betrag_"},
                  {"fester Wert", false, Kind::Flag, &m_FesterWertNegativ, "fester_Wert"},
                  {"Kleinerwert", true, Kind::Text, &m_Kleinerwert, "Kleinerwert"},
                  {"Betrag", false, Kind::Flag, &m_BetragNegativ, "Betrag"},
              });
}

void CVorzeichen::SerializeMembers(CArchive& archive)
{
    if (archive.IsStoring())
        archive << m_Bezeichnung << m_SpaltennameInTextdatei << m_SpalteInTextdatei << m_FesterWertPositiv
                << m_Groesserwert << m_BetragPositiv << m_FesterWertNegativ << m_Kleinerwert
                << m_BetragNegativ;
    else
        archive >> m_Bezeichnung >> m_SpaltennameInTextdatei >> m_SpalteInTextdatei >> m_FesterWertPositiv >>
            m_Groesserwert >> m_BetragPositiv >> m_FesterWertNegativ >> m_Kleinerwert >> m_BetragNegativ;
}

void CVorzeichen::WriteMembersXml(TiXmlElement* element)
{
    WriteXmlTextChild(element, "Bezeichnung", m_Bezeichnung);
    WriteXmlTextChild(element, "Spaltenname_in_Textdatei", m_SpaltennameInTextdatei);
    if (m_SpalteInTextdatei != 0)
        SetXmlAttribute(element, "Spalte_in_Textdatei", IntToStr(m_SpalteInTextdatei));
    WriteXmlFlag(element, "fester_Wert_", m_FesterWertPositiv, 0);
    WriteXmlTextChild(element, "Groesserwert", m_Groesserwert);
    WriteXmlFlag(element, "Betrag_", m_BetragPositiv, 1);
    WriteXmlFlag(element, "fester_Wert", m_FesterWertNegativ, 0);
    WriteXmlTextChild(element, "Kleinerwert", m_Kleinerwert);
    WriteXmlFlag(element, "Betrag", m_BetragNegativ, 1);
}

void CVorzeichen::LoadMembersXml(TiXmlElement* element)
{
    m_Bezeichnung = ReadXmlTextChild(element, "Bezeichnung");
    m_SpaltennameInTextdatei = ReadXmlTextChild(element, "Spaltenname_in_Textdatei");
    m_SpalteInTextdatei = StringToInt(GetXmlAttribute(element, "Spalte_in_Textdatei"));
    m_FesterWertPositiv = ReadXmlFlag(element, "fester_Wert_", 0);
    m_Groesserwert = ReadXmlTextChild(element, "Groesserwert");
    m_BetragPositiv = ReadXmlFlag(element, "Betrag_", 1);
    m_FesterWertNegativ = ReadXmlFlag(element, "fester_Wert", 0);
    m_Kleinerwert = ReadXmlTextChild(element, "Kleinerwert");
    m_BetragNegativ = ReadXmlFlag(element, "Betrag", 1);
}

void CVorzeichen::ResetToDefaults()
{
    CImportfelderganzung::ResetToDefaults();
    m_Bezeichnung.Empty();
    m_SpaltennameInTextdatei.Empty();
    m_SpalteInTextdatei = 0;
    m_FesterWertPositiv = 0;
    m_Groesserwert.Empty();
    m_BetragPositiv = 1;
    m_FesterWertNegativ = 0;
    m_Kleinerwert.Empty();
    m_BetragNegativ = 1;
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
    if (value >= 0) {
        if (m_FesterWertPositiv)
            return m_Groesserwert;
        return m_BetragPositiv ? DoubleStr(value == 0 ? 0.0 : value, 4) : CString();
    }
    if (m_FesterWertNegativ)
        return m_Kleinerwert;
    return m_BetragNegativ ? DoubleStr(-value, 4) : CString();
}
