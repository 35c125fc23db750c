#include "exchange/CZusatzspalte.h"

#include "exchange/ExchangeArchive.h"
#include "exchange/ExchangeXml.h"
#include "formlayouts/DefinitionEntryOperations.h"
#include "formlayouts/FormLayoutCreators.h"
#include "platform/CArchive.h"
#include "platform/ClipboardFormats.h"
#include "platform/XmlDocument.h"
#include "text/NumberText.h"
#include "text/ValueText.h"
#include "tree/CDataNote.h"
#include "tree/ElementFields.h"
#include "ui/CApplicationImageList.h"

IMPLEMENT_SERIAL(CZusatzspalte, CTreeEntry, 1)

ElementFields CZusatzspalte::Fields()
{
    using Kind = ElementFieldKind;
    return ElementFields(
        this, {
                  {"Spaltenname in Textdatei", true, Kind::Text, &m_SpaltennameInTextdatei,
                   "Spaltenname_in_Textdatei"},
                  {"Spalte in Textdatei", false, Kind::Integer, &m_SpalteInTextdatei, "Spalte_in_Textdatei"},
                  {"Prefix", true, Kind::Text, &m_Prefix, "Prefix"},
              });
}

void CZusatzspalte::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        CheckDataNote();
        archive << m_StoreVersion << static_cast<const CObject*>(GetDataNote());
        archive << m_SpaltennameInTextdatei << m_SpalteInTextdatei << m_Prefix;
        return;
    }
    LoadExchangeSchema(this, archive, CurrentSchema, m_StoreVersion);
    ReadDataNote(archive);
    archive >> m_SpaltennameInTextdatei >> m_SpalteInTextdatei >> m_Prefix;
}

UINT CZusatzspalte::GetXmlClipboardFormat()
{
    return RegisterClipboardFormat("Zusatzspalte_xml");
}

CString CZusatzspalte::GetBezeichnung()
{
    return "Zusatzspalte";
}

int CZusatzspalte::GetImageIndex()
{
    return g_nImage1094;
}

int CZusatzspalte::Accept(CSpider* visitor)
{
    if (!PreAccept(visitor))
        return 0;
    return CTreeEntry::Accept(visitor);
}

int CZusatzspalte::IsChildClass(CObject* object)
{
    return object && object->IsKindOf(RUNTIME_CLASS(CZusatzspalte)) ? 1 : 0;
}

void CZusatzspalte::ResetToDefaults()
{
    m_SpaltennameInTextdatei.Empty();
    m_SpalteInTextdatei = 0;
    m_Prefix.Empty();
    SetDataNote(nullptr);
}

int CZusatzspalte::WriteXml(TiXmlNode* parentNode, const CString& elementName)
{
    TiXmlElement* element = AppendDefinitionElement(this, parentNode, elementName);
    if (!element)
        return 0;
    WriteXmlTextChild(element, "Spaltenname_in_Textdatei", m_SpaltennameInTextdatei);
    if (m_SpalteInTextdatei != 0)
        SetXmlAttribute(element, "Spalte_in_Textdatei", IntToStr(m_SpalteInTextdatei));
    WriteXmlTextChild(element, "Prefix", m_Prefix);
    return 1;
}

int CZusatzspalte::LoadFromXml(TiXmlElement* element, CTreeEntry* parent)
{
    if (!element)
        return 0;
    ReadDataNoteIdAttribute(this, element);
    SetParent(parent);
    m_SpaltennameInTextdatei = ReadXmlTextChild(element, "Spaltenname_in_Textdatei");
    m_SpalteInTextdatei = StringToInt(GetXmlAttribute(element, "Spalte_in_Textdatei"));
    m_Prefix = ReadXmlTextChild(element, "Prefix");
    return 1;
}

CString CZusatzspalte::PartOf(const CStringArray& row) const
{
    if (m_SpalteInTextdatei < 1)
        return CString();
    const CString column =
        m_SpalteInTextdatei <= row.GetSize() ? row.GetAt(m_SpalteInTextdatei - 1) : CString();
    return m_Prefix + column;
}

int CZusatzspalte::DeleteSelf()
{
    return DeleteDefinitionEntrySelf(this) ? 1 : 0;
}

CZusatzspalte* CZusatzspalte::CreateFromClipboardFormat(const QMimeData* data, UINT format,
                                                        const CString& elementName, CTreeEntry* parent)
{
    return CreateFromClipboardFormatAs<CZusatzspalte>(data, format, elementName, parent);
}

CZusatzspalte* CZusatzspalte::CreateFromXmlText(const CString& text, const CString& elementName,
                                                CTreeEntry* parent)
{
    return CreateFromXmlTextAs<CZusatzspalte>(text, elementName, parent);
}

CZusatzspalte* CZusatzspalte::CreateFromClipboard(const QMimeData* data, CTreeEntry* parent)
{
    return CreateFromClipboardFormat(data, RegisterClipboardFormat("Zusatzspalte_xml"), "Zusatzspalte",
                                     parent);
}
