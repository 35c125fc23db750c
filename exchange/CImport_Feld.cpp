#include "exchange/CImport_Feld.h"

#include "exchange/CImportfelderganzung.h"
#include "exchange/CZusatzspalte.h"
#include "exchange/ExchangeArchive.h"
#include "tree/ChildLists.h"
#include "tree/DefinitionEntryOperations.h"
#include "tree/DefinitionEntryCreators.h"
#include "platform/CArchive.h"
#include "platform/CObArray.h"
#include "platform/ClipboardFormats.h"
#include "platform/XmlDocument.h"
#include "text/NumberText.h"
#include "text/ValueText.h"
#include "tree/CDataNote.h"
#include "tree/CTreeDocument.h"
#include "tree/ElementArchive.h"
#include "tree/ElementFields.h"
#include "tree/TreeEntryXml.h"
#include "ui/CApplicationImageList.h"

IMPLEMENT_SERIAL(CImport_Feld, CTreeEntry, 1)

namespace {

const char* const kFormat = "Import_Feld_xml";
const char* const kSupplementList = "Importfeldergänzung";
const char* const kSupplementElement = "Importfelderganzung";
const char* const kColumnList = "Zusatzspalte";

} // namespace

CImport_Feld::CImport_Feld() = default;

CImport_Feld::~CImport_Feld()
{
    DeleteListLocked(m_Importfelderganzungen);
    DeleteListLocked(m_Zusatzspalten);
}

ElementFields CImport_Feld::Fields()
{
    return ElementFields(
        this,
        {
            TextField("Importname", &m_Importname, "Importname", 1),
            TextField("Spaltenname in Textdatei", &m_SpaltennameInTextdatei, "Spaltenname_in_Textdatei", 1),
            IntegerField("Spalte in Textdatei", &m_SpalteInTextdatei, "Spalte_in_Textdatei", 1),
        });
}

void CImport_Feld::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        const int schema = m_StoreVersion;
        StoreElementHead(this, archive, schema, 2);
        Fields().Store(archive, schema);
        if (schema >= 5)
            StoreExchangeList(this, archive, m_Importfelderganzungen);
        if (schema >= 6)
            StoreExchangeList(this, archive, m_Zusatzspalten);
        return;
    }
    const int schema = LoadElementHead(this, archive, CurrentSchema, m_StoreVersion, 2);
    Fields().Load(archive, schema);
    if (schema >= 5)
        LoadExchangeList(this, archive, m_Importfelderganzungen, RUNTIME_CLASS(CImportfelderganzung));
    if (schema >= 6)
        LoadExchangeList(this, archive, m_Zusatzspalten, RUNTIME_CLASS(CZusatzspalte));
}

UINT CImport_Feld::GetXmlClipboardFormat()
{
    return RegisterClipboardFormat(kFormat);
}

bool CImport_Feld::HasSupplements() const
{
    return m_Importfelderganzungen && m_Importfelderganzungen->GetSize() > 0;
}

int CImport_Feld::GetImageIndex()
{
    return m_SpalteInTextdatei > 0 || HasSupplements() ? g_nImage1102 : g_nImage1101;
}

int CImport_Feld::IsChildClass(CObject* object)
{
    if (!object)
        return 0;
    auto* supplement = dynamic_cast<CImportfelderganzung*>(object);
    return (supplement && supplement->GetTypeName() != "Importfelderganzung") ||
                   object->IsKindOf(RUNTIME_CLASS(CZusatzspalte))
               ? 1
               : 0;
}

std::vector<CExchangeContainer::NamedChildList> CImport_Feld::NamedChildLists()
{
    return {{kSupplementList, &m_Importfelderganzungen}, {kColumnList, &m_Zusatzspalten}};
}

int CImport_Feld::Accept(CSpider* visitor)
{
    if (!PreAccept(visitor))
        return 0;
    AcceptEach(m_Importfelderganzungen, visitor);
    AcceptEach(m_Zusatzspalten, visitor);
    return CTreeEntry::Accept(visitor);
}

int CImport_Feld::AcceptChildren(CSpider* visitor)
{
    AcceptEach(m_Importfelderganzungen, visitor);
    AcceptEach(m_Zusatzspalten, visitor);
    return CTreeEntry::AcceptChildren(visitor);
}

CString CImport_Feld::GetFieldValue(const CStringArray& row)
{
    CString additional;
    for (int index = 0; m_Zusatzspalten && index < m_Zusatzspalten->GetSize(); ++index) {
        auto* column = dynamic_cast<CZusatzspalte*>(m_Zusatzspalten->GetAt(index));
        const CString part = column ? column->PartOf(row) : CString();
        if (!part.IsEmpty())
            additional += CString("\r\n") + part;
    }
    if (m_SpalteInTextdatei > 0) {
        CString value = m_SpalteInTextdatei <= row.GetSize() ? row.GetAt(m_SpalteInTextdatei - 1) : CString();
        if (!additional.IsEmpty())
            value += additional;
        return value;
    }
    for (int index = 0; m_Importfelderganzungen && index < m_Importfelderganzungen->GetSize(); ++index) {
        auto* supplement = dynamic_cast<CImportfelderganzung*>(m_Importfelderganzungen->GetAt(index));
        if (!supplement)
            continue;
        const CString value = supplement->ComputeValue(row);
        if (!value.IsEmpty())
            return value + additional;
    }
    return additional.Mid(2);
}

int CImport_Feld::WriteXml(TiXmlNode* parentNode, const CString& elementName)
{
    TiXmlElement* element = AppendDefinitionElement(this, parentNode, elementName);
    if (!element)
        return 0;
    Fields().WriteXml(element);
    WriteChildListXml(element, m_Importfelderganzungen, kSupplementElement);
    WriteChildListXml(element, m_Zusatzspalten, kColumnList);
    return 1;
}

int CImport_Feld::LoadFromXml(TiXmlElement* element, CTreeEntry* parent)
{
    if (!element)
        return 0;
    ReadDataNoteIdAttribute(this, element);
    SetParent(parent);
    Fields().LoadXml(element);
    CTreeDocument* document = FindTreeDocument(this);
    LoadChildListFromXml(element, kSupplementElement, &m_Importfelderganzungen, document, this,
                         RUNTIME_CLASS(CImportfelderganzung));
    LoadChildListFromXml(element, kColumnList, &m_Zusatzspalten, document, this,
                         RUNTIME_CLASS(CZusatzspalte));
    return 1;
}

int CImport_Feld::DeleteSelf()
{
    return DeleteDefinitionEntrySelf(this) ? 1 : 0;
}

CImport_Feld* CImport_Feld::CreateFromClipboardFormat(const QMimeData* data, UINT format,
                                                      const CString& elementName, CTreeEntry* parent)
{
    return CreateFromClipboardFormatAs<CImport_Feld>(data, format, elementName, parent);
}

CImport_Feld* CImport_Feld::CreateFromXmlText(const CString& text, const CString& elementName,
                                              CTreeEntry* parent)
{
    return CreateFromXmlTextAs<CImport_Feld>(text, elementName, parent);
}

CImport_Feld* CImport_Feld::CreateFromClipboard(const QMimeData* data, CTreeEntry* parent)
{
    return CreateFromClipboardFormat(data, RegisterClipboardFormat(kFormat), "Import_Feld", parent);
}
