#include "exchange/CExport_Feld.h"

#include "exchange/CBedingung.h"
#include "exchange/CExportKopfzeile.h"
#include "exchange/CExport_Textaustausch.h"
#include "exchange/CspExportBedingung.h"
#include "exchange/ExchangeArchive.h"
#include "tree/ChildLists.h"
#include "exchange/ExchangePaste.h"
#include "tree/DefinitionEntryOperations.h"
#include "tree/DefinitionEntryCreators.h"
#include "platform/CArchive.h"
#include "platform/ClipboardFormats.h"
#include "platform/XmlDocument.h"
#include "text/NumberText.h"
#include "text/ValueText.h"
#include "tree/CDataNote.h"
#include "tree/CSpider.h"
#include "tree/CTreeDocument.h"
#include "tree/ElementArchive.h"
#include "tree/ElementFields.h"
#include "tree/TreeEntryXml.h"
#include "ui/CApplicationImageList.h"

IMPLEMENT_SERIAL(CExport_Feld, CTreeEntry, 1)

namespace {

const char* const kFormat = "Export_Feld_xml";
const char* const kConditionList = "Bedingung";
const char* const kRuleList = "Export Textaustausch";
const char* const kRuleElement = "Export_Textaustausch";

bool HoldsConditions(int schema)
{
    return schema >= 2 && schema != 5;
}

} // namespace

CExport_Feld::CExport_Feld() = default;

CExport_Feld::~CExport_Feld()
{
    DeleteListLocked(m_Bedingungen);
    DeleteListLocked(m_Textaustausch);
}

ElementFields CExport_Feld::Fields()
{
    return ElementFields(
        this,
        {
            TextField("Feldname", &m_Feldname, "Feldname", 1),
            TextField("Exportname", &m_Exportname, "Exportname", 1),
            FlagField("exportieren", &m_Exportieren, "exportieren", 3, 1),
            FlagField("Zeichenanzahl begrenzen", &m_ZeichenanzahlBegrenzen, "Zeichenanzahl_begrenzen", 7),
            IntegerField("Anzahl Zeichen", &m_AnzahlZeichen, "Anzahl_Zeichen", 7, DefaultAnzahlZeichen),
            FlagField("Exportinhalt vorgeben", &m_ExportinhaltVorgeben, "Exportinhalt_vorgeben", 8),
            TextField("Exporttext", &m_Exporttext, "Exporttext", 8),
        });
}

void CExport_Feld::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        const int schema = m_StoreVersion;
        StoreElementHead(this, archive, schema, 4);
        Fields().Store(archive, schema);
        if (HoldsConditions(schema))
            StoreExchangeList(this, archive, m_Bedingungen);
        if (schema >= 8)
            StoreExchangeList(this, archive, m_Textaustausch);
        return;
    }
    const int schema = LoadElementHead(this, archive, CurrentSchema, m_StoreVersion, 4);
    Fields().Load(archive, schema);
    if (HoldsConditions(schema))
        LoadExchangeList(this, archive, m_Bedingungen, RUNTIME_CLASS(CBedingung));
    if (schema >= 8)
        LoadExchangeList(this, archive, m_Textaustausch, RUNTIME_CLASS(CExport_Textaustausch));
}

UINT CExport_Feld::GetXmlClipboardFormat()
{
    return RegisterClipboardFormat(kFormat);
}

int CExport_Feld::GetImageIndex()
{
    return m_Exportieren ? g_nImage1104 : g_nImage1103;
}

int CExport_Feld::IsChildClass(CObject* object)
{
    if (!object)
        return 0;
    return object->IsKindOf(RUNTIME_CLASS(CExport_Feld)) || object->IsKindOf(RUNTIME_CLASS(CBedingung)) ||
                   object->IsKindOf(RUNTIME_CLASS(CExport_Textaustausch))
               ? 1
               : 0;
}

std::vector<CExchangeContainer::NamedChildList> CExport_Feld::NamedChildLists()
{
    return {{kConditionList, &m_Bedingungen}, {kRuleList, &m_Textaustausch}};
}

int CExport_Feld::Accept(CSpider* visitor)
{
    if (!PreAccept(visitor))
        return 0;
    if (visitor && visitor->IsTargetValid(this)) {
        const int id = visitor->GetClassId();
        if (id == CExportKopfzeile::StaticClassId())
            WriteHeaderName(visitor);
        else if (id == ExportLineVisitorTypeId())
            WriteLineValue(visitor);
        else if (id == ExportConditionVisitorTypeId())
            static_cast<CspExportBedingung*>(visitor)->SetFeldname(m_Feldname);
    }
    AcceptEach(m_Bedingungen, visitor);
    AcceptEach(m_Textaustausch, visitor);
    return CTreeEntry::Accept(visitor);
}

int CExport_Feld::AcceptChildren(CSpider* visitor)
{
    AcceptEach(m_Bedingungen, visitor);
    AcceptEach(m_Textaustausch, visitor);
    return CTreeEntry::AcceptChildren(visitor);
}

template <class Child> CTreeEntry* CExport_Feld::InsertNewChild(CObArray** list, CTreeEntry* source)
{
    std::unique_ptr<NewChildGuard> scope = BeginNewDefinitionEntry<Child>(this, list, 0);
    CTreeEntry* entry = scope->GetNewEntry();
    if (source)
        entry->CopyDataFrom(source, 0);
    else
        scope->SetMark(1);
    scope->Finish();
    return entry;
}

CTreeEntry* CExport_Feld::InsertCopyAsChild(CTreeEntry* entry)
{
    if (dynamic_cast<CBedingung*>(entry))
        return InsertNewChild<CBedingung>(&m_Bedingungen, entry);
    if (dynamic_cast<CExport_Textaustausch*>(entry))
        return InsertNewChild<CExport_Textaustausch>(&m_Textaustausch, entry);
    return nullptr;
}

void CExport_Feld::NewBedingung()
{
    CTreeDocument* document = FindTreeDocument(this);
    if (!document)
        return;
    RefreshAllViews(document);
    InsertNewChild<CBedingung>(&m_Bedingungen, nullptr);
}

void CExport_Feld::NewExportTextaustausch()
{
    CTreeDocument* document = FindTreeDocument(this);
    if (!document)
        return;
    RefreshAllViews(document);
    InsertNewChild<CExport_Textaustausch>(&m_Textaustausch, nullptr);
}

void CExport_Feld::ToggleMarked()
{
    m_Exportieren = m_Exportieren ? 0 : 1;
    SendModifyHintFromView(nullptr);
}

int CExport_Feld::WriteXml(TiXmlNode* parentNode, const CString& elementName)
{
    TiXmlElement* element = AppendDefinitionElement(this, parentNode, elementName);
    if (!element)
        return 0;
    Fields().WriteXml(element);
    WriteChildListXml(element, m_Bedingungen, kConditionList);
    WriteChildListXml(element, m_Textaustausch, kRuleElement);
    return 1;
}

int CExport_Feld::LoadFromXml(TiXmlElement* element, CTreeEntry* parent)
{
    if (!element)
        return 0;
    ReadDataNoteIdAttribute(this, element);
    SetParent(parent);
    Fields().LoadXml(element);
    CTreeDocument* document = FindTreeDocument(this);
    LoadChildListFromXml(element, kConditionList, &m_Bedingungen, document, this, RUNTIME_CLASS(CBedingung));
    LoadChildListFromXml(element, kRuleElement, &m_Textaustausch, document, this,
                         RUNTIME_CLASS(CExport_Textaustausch));
    return 1;
}

int CExport_Feld::CanPaste(const QMimeData* data)
{
    if (!data || !MayPasteAt(this))
        return 0;
    std::unique_ptr<CTreeEntry> trial;
    if (HasClipboardFormat(data, RegisterClipboardFormat(kFormat)))
        trial.reset(CreateFromClipboard(data, GetParent()));
    else if (HasClipboardFormat(data, RegisterClipboardFormat("Bedingung_xml")))
        trial.reset(CBedingung::CreateFromClipboard(data, this));
    else if (HasClipboardFormat(data, RegisterClipboardFormat("Export_Textaustausch_xml")))
        trial.reset(CExport_Textaustausch::CreateFromClipboard(data, this));
    return trial ? 1 : 0;
}

CExport_Feld* CExport_Feld::CreateFromClipboardFormat(const QMimeData* data, UINT format,
                                                      const CString& elementName, CTreeEntry* parent)
{
    return CreateFromClipboardFormatAs<CExport_Feld>(data, format, elementName, parent);
}

CExport_Feld* CExport_Feld::CreateFromXmlText(const CString& text, const CString& elementName,
                                              CTreeEntry* parent)
{
    return CreateFromXmlTextAs<CExport_Feld>(text, elementName, parent);
}

CExport_Feld* CExport_Feld::CreateFromClipboard(const QMimeData* data, CTreeEntry* parent)
{
    return CreateFromClipboardFormat(data, RegisterClipboardFormat(kFormat), "Export_Feld", parent);
}

std::unique_ptr<NewChildGuard> CExport_Feld::BeginNewEntry(CTreeEntry* parent, CObArray** listHolder)
{
    return BeginNewDefinitionEntry<CExport_Feld>(parent, listHolder, 0);
}

void CExport_Feld::RemoveEntry()
{
    RemoveDefinitionEntry(this);
}

int CExport_Feld::DeleteSelf()
{
    return DeleteDefinitionEntrySelf(this) ? 1 : 0;
}
