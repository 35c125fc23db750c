/*
 * Holds the seven page lengths of a form layout and moves them between members, archive, XML and
 * property texts. Fields() builds one table that ties each length to its names, member and
 * default; reset, property access, placeholders and XML all run through it. Serialize does not use
 * the table but streams the members by hand, so a further length has to be entered in both places.
 * In storing, loading, reset and XML loading the frame part goes first, because it carries the
 * data note or the parent link. The static creators and the tree operations pass on to helpers
 * shared with other entries.
 */
#include "formlayouts/CLayouteinstellungen.h"
#include "formlayouts/DefinitionValueText.h"

#include "formlayouts/DrawingElementClasses.h"
#include "platform/CArchive.h"
#include "platform/CArchiveException.h"
#include "platform/ClipboardFormats.h"
#include "text/ResourceText.h"
#include "tree/CDataNote.h"
#include "tree/DefinitionEntryCreators.h"
#include "tree/DefinitionEntryOperations.h"
#include "tree/ElementFields.h"

// The 1 is the schema of the class for the archive's object header; Serialize writes and checks
// CurrentSchema as a separate number in the data.
IMPLEMENT_SERIAL(CLayouteinstellungen, CRahmenelement, 1)

namespace {

// The id of the text that GetBezeichnung loads; the form uses the same number as its TemplateId.
constexpr UINT kDisplayText = 10473;

} // namespace

CLayouteinstellungen::CLayouteinstellungen() = default;

CLayouteinstellungen::~CLayouteinstellungen() = default;

// The table is built anew on each call and holds pointers into this entry, so it must not outlive
// it. Its defaults repeat the member initialisers of the header: a new entry starts from those, a
// reset one from these, and Start Y is 5.0 either way only while both agree.
ElementFields CLayouteinstellungen::Fields()
{
    using Kind = ElementFieldKind;
    return FormLayoutFields(
        this,
        {
            {"Start Y", false, Kind::Decimal, &m_StartY, "Start_Y", 5.0},
            {"Abstand unten", false, Kind::Decimal, &m_AbstandUnten, "Abstand_unten", 3.0},
            {"Abstand links", false, Kind::Decimal, &m_AbstandLinks, "Abstand_links", 2.0},
            {"Abstand rechts", false, Kind::Decimal, &m_AbstandRechts, "Abstand_rechts", 2.0},
            {"Spalteneinzug links", false, Kind::Decimal, &m_SpalteneinzugLinks, "Spalteneinzug_links", 0.5},
            {"Spalteneinzug rechts", false, Kind::Decimal, &m_SpalteneinzugRechts, "Spalteneinzug_rechts",
             0.1},
            {"Zeilenabstand", false, Kind::Decimal, &m_Zeilenabstand, "Zeilenabstand", 0.2},
        });
}

// Both branches must keep the same order: schema, frame part, note again, seven lengths. The
// stream carries no names, so a changed order needs a new schema number.
void CLayouteinstellungen::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        CheckDataNote();
        archive << CurrentSchema;
        CRahmenelement::Serialize(archive);
        // Written a second time, the note becomes a back reference to the one just written.
        archive << static_cast<const CObject*>(GetDataNote());
        archive << m_StartY << m_AbstandUnten << m_AbstandLinks << m_AbstandRechts << m_SpalteneinzugLinks
                << m_SpalteneinzugRechts << m_Zeilenabstand;
        return;
    }
    // A copy archive skips the reset below, so here this line alone drops the former note before
    // loading.
    SetDataNote(nullptr);
    int schema = 0;
    archive >> schema;
    // Outside a copy the defaults are set before the schema is checked. An entry refused for its
    // schema is then left with Start Y 5.0 and the other defaults, while a copy keeps the lengths
    // it had.
    if (!archive.IsCopyArchive())
        ResetToDefaults();
    // With a stored schema of 2 the load ends here, before any byte of the frame part is read
    // under the wrong layout.
    if (schema != CurrentSchema)
        throw CArchiveException(CArchiveException::badSchema, archive.GetFileName());
    if (GetKeepSchemaFlag())
        m_StoreVersion = schema;
    // This has to come before the second note is read, since the comparison below needs the note
    // the frame part has set.
    CRahmenelement::Serialize(archive);
    // The second note names the note the frame part has just read. The entry keeps that one pointer and
    // never frees what the load map hands back; a note of its own there is given back to the archive.
    bool isNew = false;
    CObject* again = archive.ReadObject(RUNTIME_CLASS(CDataNote), &isNew);
    // Both tests count: an object the archive already knew is not given back, and neither is the
    // note this entry now holds.
    if (isNew && again != GetDataNote())
        archive.DiscardObject(again);
    // Same order as in the storing branch. If the first two were swapped on one side only, a
    // stored 5.0 and 3.0 would load without an error as Start Y 3.0 and Abstand unten 5.0.
    archive >> m_StartY >> m_AbstandUnten >> m_AbstandLinks >> m_AbstandRechts >> m_SpalteneinzugLinks >>
        m_SpalteneinzugRechts >> m_Zeilenabstand;
}

// CreateFromClipboard registers the same name; the two must stay equal, or copied settings are not
// found again.
UINT CLayouteinstellungen::GetXmlClipboardFormat()
{
    return RegisterClipboardFormat("Layouteinstellungen_xml");
}

CString CLayouteinstellungen::GetBezeichnung()
{
    return LoadResString(kDisplayText);
}

// The frame part clears the data note, then the table writes the seven defaults through its member
// pointers. The store version is not touched.
void CLayouteinstellungen::ResetToDefaults()
{
    CRahmenelement::ResetToDefaults();
    Fields().ResetToDefaults();
}

void CLayouteinstellungen::InsertIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* parentItem, int expand)
{
    InsertDefinitionEntryIntoTree(this, treeControl, parentItem, expand);
}

int CLayouteinstellungen::IsChildClass(CObject* object)
{
    return IsDrawingElementClass(object) ? 1 : 0;
}

// The frame element's own lookup is not asked, so a name is answered by the table or not at all.
CString CLayouteinstellungen::GetPropertyValue(const CString& name)
{
    return Fields().Get(name);
}

int CLayouteinstellungen::SetPropertyValue(const CString& name, const CString& value)
{
    return Fields().Set(name, value) ? 1 : 0;
}

CString CLayouteinstellungen::ReplacePlaceholders(const CString& text)
{
    return Fields().ReplacePlaceholders(text);
}

// The helper appends the element under the parent node, and the table then writes the lengths into
// that same element.
int CLayouteinstellungen::WriteXml(TiXmlNode* parentNode, const CString& elementName)
{
    Fields().WriteXml(AppendDefinitionElement(this, parentNode, elementName));
    return 1;
}

// A null element is refused before anything changes. Otherwise the result is 1, whatever the table
// finds in the element.
int CLayouteinstellungen::LoadFromXml(TiXmlElement* element, CTreeEntry* parent)
{
    if (!element)
        return 0;
    LoadFrameXml(element, parent);
    Fields().LoadXml(element);
    return 1;
}

CLayouteinstellungen* CLayouteinstellungen::CreateFromClipboardFormat(const QMimeData* data, UINT format,
                                                                      const CString& elementName,
                                                                      CTreeEntry* parent)
{
    return CreateFromClipboardFormatAs<CLayouteinstellungen>(data, format, elementName, parent);
}

CLayouteinstellungen* CLayouteinstellungen::CreateFromXmlText(const CString& text, const CString& elementName,
                                                              CTreeEntry* parent)
{
    return CreateFromXmlTextAs<CLayouteinstellungen>(text, elementName, parent);
}

// Fixes the format and the element name for page settings; the general creator above takes both
// from its caller.
CLayouteinstellungen* CLayouteinstellungen::CreateFromClipboard(const QMimeData* data, CTreeEntry* parent)
{
    return CreateFromClipboardFormat(data, RegisterClipboardFormat("Layouteinstellungen_xml"),
                                     "Layouteinstellungen", parent);
}

// The returned guard belongs to the caller.
std::unique_ptr<NewChildGuard> CLayouteinstellungen::BeginNewEntry(CTreeEntry* parent, CObArray** listHolder,
                                                                   int append)
{
    return BeginNewDefinitionEntry<CLayouteinstellungen>(parent, listHolder, append);
}

// Asks first, unlike the inherited DeleteSelf, which removes without a question.
void CLayouteinstellungen::RemoveEntry()
{
    RemoveDefinitionEntry(this);
}
