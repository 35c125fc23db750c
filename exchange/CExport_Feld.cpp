/*
 * Gives an export field its stored form, its place in the tree and its reactions to visitors. Two
 * tables carry the storage: Fields lists the plain values and ChildListTable the conditions and
 * rules, and the container base works from them. During an export run VisitSelf looks at the
 * visitor's class id and passes control to WriteHeaderName or WriteLineValue, or hands over the
 * property name. For the clipboard, CanPaste builds a trial entry with the same creators that
 * callers use to obtain a real one.
 */
#include "exchange/CExport_Feld.h"

#include "exchange/CBedingung.h"
#include "exchange/CExportKopfzeile.h"
#include "exchange/CExport_Textaustausch.h"
#include "exchange/CspExportBedingung.h"
#include "exchange/ExchangeCommands.h"
#include "exchange/ExchangePaste.h"
#include "platform/ClipboardFormats.h"
#include "platform/XmlDocument.h"
#include "text/NumberText.h"
#include "text/ValueText.h"
#include "tree/CSpider.h"
#include "tree/CTreeDocument.h"
#include "tree/DefinitionEntryCreators.h"
#include "tree/DefinitionEntryOperations.h"
#include "tree/ElementFields.h"
#include "ui/CApplicationImageList.h"

// The runtime class names CTreeEntry as its base although the C++ base is CExchangeContainer, so
// IsKindOf does not pass through the container. The 1 is separate from CurrentSchema, which
// versions the field's own data.
IMPLEMENT_SERIAL(CExport_Feld, CTreeEntry, 1)

namespace {

const char* const kFormat = "Export_Feld_xml";
const char* const kConditionList = "Bedingung";
// The list name has a space and the element name an underscore. They are not interchangeable,
// since an XML element name cannot contain a space.
const char* const kRuleList = "Export Textaustausch";
const char* const kRuleElement = "Export_Textaustausch";

} // namespace

CExport_Feld::CExport_Feld() = default;

// The lists are released while the object is still a CExport_Feld. In a base destructor the
// virtual ChildListTable would no longer reach this override, and the list pointers would be gone.
CExport_Feld::~CExport_Feld()
{
    FreeChildLists();
}

// Schema 5 carries no condition list.
std::vector<CExchangeContainer::ChildList> CExport_Feld::ChildListTable()
{
    // The table takes the addresses of the list pointers, not their values, because both pointers
    // start as null and may be set later.
    return {{kConditionList, &m_Bedingungen, RUNTIME_CLASS(CBedingung), kConditionList, 2, 5},
            {kRuleList, &m_Textaustausch, RUNTIME_CLASS(CExport_Textaustausch), kRuleElement, 8}};
}

// m_StoreVersion goes in by address, so the receiver can set it as well as read it; a new field
// starts with CurrentSchema.
CExchangeContainer::ArchiveHead CExport_Feld::ArchiveForm()
{
    return {CurrentSchema, &m_StoreVersion, 4};
}

// A visitor of another class passes without effect. The condition visitor only receives the
// property name; nothing is written for it.
void CExport_Feld::VisitSelf(CSpider* visitor)
{
    if (!visitor || !visitor->IsTargetValid(this))
        return;
    // The id check has to precede the casts, here and in the two write methods: static_cast itself
    // verifies nothing.
    const int id = visitor->GetClassId();
    if (id == CExportKopfzeile::StaticClassId())
        WriteHeaderName(visitor);
    else if (id == ExportLineVisitorTypeId())
        WriteLineValue(visitor);
    else if (id == ExportConditionVisitorTypeId())
        static_cast<CspExportBedingung*>(visitor)->SetFeldname(m_Feldname);
}

// The number after the XML name is the schema that introduced the value, so data of schema 6 has
// neither the length limit nor the fixed text. The defaults 1 and DefaultAnzahlZeichen repeat the
// member initialisers in the header; change them together, or old data and new fields will start
// out differently.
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

// Registering a name again yields the same format id, so the id need not be kept.
UINT CExport_Feld::GetXmlClipboardFormat()
{
    return RegisterClipboardFormat(kFormat);
}

int CExport_Feld::GetImageIndex()
{
    return m_Exportieren ? g_nImage1104 : g_nImage1103;
}

// A field counts as well, although Paste puts a dropped field behind this one and not inside it.
int CExport_Feld::IsChildClass(CObject* object)
{
    if (!object)
        return 0;
    return object->IsKindOf(RUNTIME_CLASS(CExport_Feld)) || object->IsKindOf(RUNTIME_CLASS(CBedingung)) ||
                   object->IsKindOf(RUNTIME_CLASS(CExport_Textaustausch))
               ? 1
               : 0;
}

// m_Bedingungen may still be null here, which is why its address is passed and not the list.
void CExport_Feld::NewBedingung()
{
    AddNewFirst<CBedingung>(this, &m_Bedingungen);
}

void CExport_Feld::NewExportTextaustausch()
{
    AddNewFirst<CExport_Textaustausch>(this, &m_Textaustausch);
}

void CExport_Feld::ToggleMarked()
{
    m_Exportieren = m_Exportieren ? 0 : 1;
    // Sent after the flip, because GetImageIndex chooses the picture from the new value.
    SendModifyHintFromView(nullptr);
}

int CExport_Feld::CanPaste(const QMimeData* data)
{
    if (!data || !MayPasteAt(this))
        return 0;
    // The format alone does not decide: the entry is really built, and data that yields none is
    // refused. The trial is destroyed on return, so the tree stays unchanged.
    std::unique_ptr<CTreeEntry> trial;
    // A field is created for this field's parent, as it would become a sibling; a condition or
    // rule is created for this field itself. The branches exclude each other, so a field format
    // that cannot be read does not fall back to the next one.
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

// Returns null when no entry can be made. Otherwise the caller owns the result, as CanPaste does
// with its unique_ptr.
CExport_Feld* CExport_Feld::CreateFromClipboard(const QMimeData* data, CTreeEntry* parent)
{
    return CreateFromClipboardFormat(data, RegisterClipboardFormat(kFormat), "Export_Feld", parent);
}

void CExport_Feld::RemoveEntry()
{
    RemoveDefinitionEntry(this);
}

int CExport_Feld::DeleteSelf()
{
    return DeleteDefinitionEntrySelf(this) ? 1 : 0;
}
