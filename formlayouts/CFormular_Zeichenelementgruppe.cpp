/*
 * Keeps a group's conditions and drawing elements in two lists and carries them through archive,
 * XML, tree and clipboard. Visitors arrive in Accept, where the class id of the visitor decides
 * which lists it sees. The drawing and page-settings visitors are let in only after ConditionsHold
 * has sent a second visitor, the condition check, through the same Accept. The name goes through
 * one field table, built by GroupFields, for properties, placeholders and XML; the archive code
 * handles it separately.
 */
#include "formlayouts/CFormular_Zeichenelementgruppe.h"
#include "formlayouts/DefinitionValueText.h"

#include "formlayouts/CCheck_Formularbedingung.h"
#include "formlayouts/CFormular_Bitmap.h"
#include "formlayouts/CFormular_Linie.h"
#include "formlayouts/CFormular_Text.h"
#include "formlayouts/CFormularbedingung.h"
#include "formlayouts/CLayouteinstellungen.h"
#include "formlayouts/CspFormularZeichnen.h"
#include "formlayouts/CspSeiteneinstellungen.h"
#include "formlayouts/DrawingElementClasses.h"
#include "formlayouts/FormLayoutAddChild.h"
#include "formlayouts/FormLayoutLists.h"
#include "formlayouts/FormLayoutPaste.h"
#include "formlayouts/RepeatedDataNote.h"
#include "platform/CArchive.h"
#include "platform/CArchiveException.h"
#include "platform/ClipboardFormats.h"
#include "tree/CXMLExport.h"
#include "tree/DefinitionEntryCreators.h"
#include "tree/DefinitionEntryOperations.h"
#include "tree/ElementFields.h"
#include "tree/TreeEntryXml.h"

// This schema number belongs to the runtime class; Serialize writes and checks CurrentSchema as a
// value of its own.
IMPLEMENT_SERIAL(CFormular_Zeichenelementgruppe, CRahmenelement, 1)

namespace {

// The table is built anew for each call and holds the address of the group's own string, so it
// must not outlive the group.
ElementFields GroupFields(CTreeEntry* group, CString* bezeichnung)
{
    return FormLayoutFields(group,
                            {{"Bezeichnung", true, ElementFieldKind::Text, bezeichnung, "Bezeichnung"}});
}

} // namespace

CFormular_Zeichenelementgruppe::CFormular_Zeichenelementgruppe() = default;

CFormular_Zeichenelementgruppe::~CFormular_Zeichenelementgruppe()
{
    // Both lists belong to the group and go with it.
    DeleteListLocked(m_Bedingungen);
    DeleteListLocked(m_Elemente);
}

void CFormular_Zeichenelementgruppe::Serialize(CArchive& archive)
{
    // A copy archive carries the group without its children. The flag goes to the list helpers
    // when storing and loading, and also decides whether the load resets the group first.
    const int withLists = archive.IsCopyArchive() ? 0 : 1;
    if (archive.IsStoring()) {
        CheckDataNote();
        // The schema stands in front of everything else, because the load must judge it before it
        // reads the frame part.
        archive << CurrentSchema;
        CRahmenelement::Serialize(archive);
        StoreRepeatedDataNote(this, archive);
        archive << m_Bezeichnung;
        SerializeStoreListCreate(archive, m_Bedingungen, withLists);
        SerializeStoreListCreate(archive, m_Elemente, withLists);
        return;
    }
    SetDataNote(nullptr);
    int schema = 0;
    archive >> schema;
    // The reset deletes both lists, so a copy archive, which brings no children, must not trigger
    // it. It also runs before the schema check: a full archive with schema 2 leaves the group
    // emptied when the exception is thrown.
    if (withLists)
        ResetToDefaults();
    // What follows an unknown schema cannot be read in step: the load fails instead of misreading.
    if (schema != CurrentSchema)
        throw CArchiveException(CArchiveException::badSchema, archive.GetFileName());
    if (GetKeepSchemaFlag())
        m_StoreVersion = schema;
    // The archive holds no field names, so these reads must keep exactly the order of the writes
    // above, including the repeated note.
    CRahmenelement::Serialize(archive);
    ReadRepeatedDataNote(this, archive);
    archive >> m_Bezeichnung;
    SerializeLoadList(archive, m_Bedingungen, withLists);
    SerializeLoadList(archive, m_Elemente, withLists);
}

UINT CFormular_Zeichenelementgruppe::GetXmlClipboardFormat()
{
    // Registering the same name again yields the same id, so this string must match the one used
    // in CanPaste and CreateFromClipboard.
    return RegisterClipboardFormat("Formular_Zeichenelementgruppe_xml");
}

void CFormular_Zeichenelementgruppe::ResetToDefaults()
{
    DeleteListLocked(m_Bedingungen);
    DeleteListLocked(m_Elemente);
    CRahmenelement::ResetToDefaults();
    m_Bezeichnung.Empty();
}

void CFormular_Zeichenelementgruppe::InsertIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* parentItem,
                                                    int expand)
{
    InsertDefinitionEntryIntoTree(this, treeControl, parentItem, expand);
}

int CFormular_Zeichenelementgruppe::IsChildClass(CObject* object)
{
    // The || binds tighter than the ?:, so either test alone gives 1.
    return dynamic_cast<CFormularbedingung*>(object) || IsDrawingElementClass(object) ? 1 : 0;
}

bool CFormular_Zeichenelementgruppe::ConditionsHold()
{
    // The result starts at 1 and a failing condition sets it to 0, so a group without conditions
    // holds. With the conditions "a" = "a" and "a" = "b", the first leaves the 1, the second
    // writes 0, and the answer is false. Accept shows this visitor the group's own conditions
    // only; those of nested groups do not count here.
    CCheck_Formularbedingung check;
    check.SetResult(1);
    Accept(&check);
    return check.GetResult() == 1;
}

int CFormular_Zeichenelementgruppe::Accept(CSpider* visitor)
{
    // A visitor turned away here gets 1 back and sees neither list.
    if (!PreAccept(visitor))
        return 1;
    const int id = visitor ? visitor->GetClassId() : 0;
    // Id 0 covers both a null visitor and one without a class id; neither may reach the
    // comparisons and casts below.
    if (id == 0)
        return CTreeEntry::Accept(visitor);
    if (id == CXMLExport::StaticClassId()) {
        // The children are handed to the same exporter from within the callback, and the export
        // ends here without the base class's Accept.
        ExportEntryXml(this, static_cast<CXMLExport*>(visitor), {"Bezeichnung", "DataNoteId"}, [&] {
            AcceptEach(m_Bedingungen, visitor);
            AcceptEach(m_Elemente, visitor);
        });
        return 1;
    }
    const bool drawing =
        id == CspFormularZeichnen::StaticClassId() || id == CspSeiteneinstellungen::StaticClassId();
    if (drawing || id == CCheck_Formularbedingung::StaticClassId()) {
        // ConditionsHold calls this method again with a check visitor. For that visitor drawing is
        // false, so the inner call cannot come back to this test. If a condition fails, the
        // drawing visitor sees neither the conditions nor the elements, and nested groups are
        // skipped with them.
        if (drawing && !ConditionsHold())
            return 0;
        AcceptEach(m_Bedingungen, visitor);
        // The check ends before the elements, which keeps the conditions of nested groups out of
        // this group's result. Its outcome is in the visitor, not in the 0 returned here.
        if (!drawing)
            return 0;
        AcceptEach(m_Elemente, visitor);
    }
    // This goes straight to CTreeEntry, past the Accept of the frame class.
    return CTreeEntry::Accept(visitor);
}

int CFormular_Zeichenelementgruppe::AcceptChildren(CSpider* visitor)
{
    // Unlike Accept, this walk does not test the conditions: the elements are visited even when
    // the group would not be drawn.
    AcceptEach(m_Bedingungen, visitor);
    AcceptEach(m_Elemente, visitor);
    return CTreeEntry::AcceptChildren(visitor);
}

// The lists are named one by one here, as in Serialize, ResetToDefaults, AcceptChildren,
// CheckDataNotes and the XML methods. A further list would have to be added to each of them.
void CFormular_Zeichenelementgruppe::AttachDocument(CObject* object)
{
    CRahmenelement::AttachDocument(object);
    AttachEach(m_Bedingungen, object);
    AttachEach(m_Elemente, object);
}

void CFormular_Zeichenelementgruppe::CheckDataNotes()
{
    CheckDataNote();
    CheckDataNotesEach(m_Bedingungen);
    CheckDataNotesEach(m_Elemente);
}

CObArray* CFormular_Zeichenelementgruppe::GetChildList(const CString& typeName)
{
    // These two names are also the ones GetChildListName returns and WriteXml writes, so they have
    // to change together.
    CObArray** holder = typeName == "Formularbedingung" ? &m_Bedingungen
                        : typeName == "Berichtelement"  ? &m_Elemente
                                                        : nullptr;
    if (!holder)
        return nullptr;
    // Asking for a known list creates it, so the caller gets null only for an unknown name. Until
    // then the member, and with it GetConditions or GetElements, may be null.
    if (!*holder)
        *holder = new CObArray;
    return *holder;
}

CString CFormular_Zeichenelementgruppe::GetChildListName(CObArray* list)
{
    // The null test matters because a list that has not been created is null too: without it, a
    // null argument would match an unset m_Bedingungen and be reported as "Formularbedingung".
    if (list && list == m_Bedingungen)
        return "Formularbedingung";
    if (list && list == m_Elemente)
        return "Berichtelement";
    return CString();
}

void CFormular_Zeichenelementgruppe::InsertChildrenIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* item,
                                                            int flag)
{
    InsertListIntoTree(m_Bedingungen, treeControl, item, flag);
    InsertListIntoTree(m_Elemente, treeControl, item, flag);
}

CTreeEntry* CFormular_Zeichenelementgruppe::GetPreviousShownChild(CTreeEntry* child)
{
    // The order must be the one in which InsertChildrenIntoTree adds the lists, or the answer no
    // longer fits what the tree shows.
    return PreviousShownChild({m_Bedingungen, m_Elemente}, child);
}

CTreeEntry* CFormular_Zeichenelementgruppe::AddChild(CTreeEntry* entry)
{
    // Null here means the entry was not taken as a drawing element, so the condition is tried
    // next.
    if (CTreeEntry* element = AddElementCopy(this, &m_Elemente, entry))
        return element;
    if (dynamic_cast<CFormularbedingung*>(entry))
        return AddFullCopy<CFormularbedingung>(this, &m_Bedingungen, entry);
    return nullptr;
}

int CFormular_Zeichenelementgruppe::CanPaste(const QMimeData* data)
{
    const UINT conditionFormat = RegisterClipboardFormat("Formularbedingung_xml");
    if (conditionFormat && HasClipboardFormat(data, conditionFormat)) {
        const std::optional<bool> built =
            BuildOnTrial(Trial<CFormularbedingung>("Formularbedingung_xml").build, data, this);
        // A definite answer ends the test, even a negative one: a condition that cannot be built
        // gives 0 without a look at the other formats. Only a trial without an answer goes on to
        // them.
        if (built)
            return *built ? 1 : 0;
    }
    return FirstOfferedFormatBuilds(
               this, data,
               {Trial<CFormular_Zeichenelementgruppe>("Formular_Zeichenelementgruppe_xml"),
                Trial<CFormular_Text>("Formular_Text_xml"), Trial<CFormular_Linie>("Formular_Linie_xml"),
                Trial<CFormular_Bitmap>("Formular_Bitmap_xml"),
                Trial<CLayouteinstellungen>("Layouteinstellungen_xml")},
               false)
               ? 1
               : 0;
}

CString CFormular_Zeichenelementgruppe::GetPropertyValue(const CString& name)
{
    return GroupFields(this, &m_Bezeichnung).Get(name);
}

int CFormular_Zeichenelementgruppe::SetPropertyValue(const CString& name, const CString& value)
{
    return GroupFields(this, &m_Bezeichnung).Set(name, value) ? 1 : 0;
}

CString CFormular_Zeichenelementgruppe::ReplacePlaceholders(const CString& text)
{
    return GroupFields(this, &m_Bezeichnung).ReplacePlaceholders(text);
}

int CFormular_Zeichenelementgruppe::WriteXml(TiXmlNode* parentNode, const CString& elementName)
{
    TiXmlElement* element = AppendDefinitionElement(this, parentNode, elementName);
    GroupFields(this, &m_Bezeichnung).WriteXml(element);
    WriteChildListXml(element, m_Bedingungen, "Formularbedingung");
    WriteChildListXml(element, m_Elemente, "Berichtelement");
    return 1;
}

int CFormular_Zeichenelementgruppe::LoadFromXml(TiXmlElement* element, CTreeEntry* parent)
{
    if (!element)
        return 0;
    // The frame part receives the parent first; the document for the conditions is looked up from
    // this group afterwards.
    LoadFrameXml(element, parent);
    GroupFields(this, &m_Bezeichnung).LoadXml(element);
    LoadChildListFromXml(element, "Formularbedingung", &m_Bedingungen, FindTreeDocument(this), this,
                         RUNTIME_CLASS(CFormularbedingung));
    LoadElementListXml(element, m_Elemente, this);
    return 1;
}

CFormular_Zeichenelementgruppe*
CFormular_Zeichenelementgruppe::CreateFromClipboardFormat(const QMimeData* data, UINT format,
                                                          const CString& elementName, CTreeEntry* parent)
{
    return CreateFromClipboardFormatAs<CFormular_Zeichenelementgruppe>(data, format, elementName, parent);
}

CFormular_Zeichenelementgruppe* CFormular_Zeichenelementgruppe::CreateFromXmlText(const CString& text,
                                                                                  const CString& elementName,
                                                                                  CTreeEntry* parent)
{
    return CreateFromXmlTextAs<CFormular_Zeichenelementgruppe>(text, elementName, parent);
}

CFormular_Zeichenelementgruppe* CFormular_Zeichenelementgruppe::CreateFromClipboard(const QMimeData* data,
                                                                                    CTreeEntry* parent)
{
    // The format name and the element name belong together: the first finds the data, the second
    // names the XML element expected in it.
    return CreateFromClipboardFormat(data, RegisterClipboardFormat("Formular_Zeichenelementgruppe_xml"),
                                     "Formular_Zeichenelementgruppe", parent);
}

std::unique_ptr<NewChildGuard>
CFormular_Zeichenelementgruppe::BeginNewEntry(CTreeEntry* parent, CObArray** listHolder, int append)
{
    return BeginNewDefinitionEntry<CFormular_Zeichenelementgruppe>(parent, listHolder, append);
}

void CFormular_Zeichenelementgruppe::RemoveEntry()
{
    RemoveDefinitionEntry(this);
}
