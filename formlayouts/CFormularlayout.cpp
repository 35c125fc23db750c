/*
 * Stores, loads, visits and edits a form layout, which owns its drawing elements in m_Elemente and
 * merely links to a data source owned by another list. Properties, placeholders and XML all go
 * through the one field table that Fields builds, while Serialize keeps its own binary order for
 * four schemas. Visitors run down through Accept to the elements; requests run up through
 * AcceptToTop, first to the data source and then along the normal way. Since the source can vanish
 * independently, each layout announces its own end with a CTreeEntryDeleted visitor and drops its
 * link when such a visitor names the source or an entry above it.
 */
#include "formlayouts/CFormularlayout.h"
#include "formlayouts/DefinitionValueText.h"

#include "files/LogFile.h"
#include "formlayouts/CFormular_Bitmap.h"
#include "formlayouts/CFormular_Linie.h"
#include "formlayouts/CFormular_Text.h"
#include "formlayouts/CFormular_Zeichenelementgruppe.h"
#include "formlayouts/CLayouteinstellungen.h"
#include "formlayouts/CspFormularlayoutSuchen.h"
#include "formlayouts/DrawingElementClasses.h"
#include "formlayouts/FormLayoutAddChild.h"
#include "formlayouts/FormLayoutLists.h"
#include "formlayouts/FormLayoutPage.h"
#include "formlayouts/FormLayoutPaste.h"
#include "platform/CArchive.h"
#include "platform/CArchiveException.h"
#include "platform/ClipboardFormats.h"
#include "text/LineListText.h"
#include "tree/CDataNote.h"
#include "tree/CTreeDocument.h"
#include "tree/CXMLExport.h"
#include "tree/CspInitReferences.h"
#include "tree/DefinitionEntryCreators.h"
#include "tree/DefinitionEntryOperations.h"
#include "tree/ElementFields.h"
#include "tree/TreeEntryXml.h"
#include "tree/TreeVisitors.h"
#include "ui/CApplicationImageList.h"

#include <QScopeGuard>

IMPLEMENT_SERIAL(CFormularlayout, CTreeEntry, 1)

namespace {

// Number of filler bytes that schema 2 has after the name and schema 3 after the font sizes.
// Storing and loading share these constants; another value would put existing files out of step.
constexpr int kSchema2Padding = 8;
constexpr int kSchema3Padding = 56;

// The pointers lead to the layout's own members, so setting a property or loading XML writes
// straight into them. The defaults 12, 14 and 12 are repeated in ResetToDefaults and in the member
// initialisers and have to agree with them.
ElementFields LayoutFields(CFormularlayout* layout, CString* bezeichnung, double* size, double* heading,
                           double* table)
{
    using Kind = ElementFieldKind;
    return FormLayoutFields(
        layout,
        {
            {"Bezeichnung", true, Kind::Text, bezeichnung, "Bezeichnung"},
            {"Schriftgröße", false, Kind::Decimal, size, "Schriftgrose", 12.0},
            {"Schriftgröße Überschrift", false, Kind::Decimal, heading, "Schriftgrose_Uberschrift", 14.0},
            {"Schriftgröße Tabelle", false, Kind::Decimal, table, "Schriftgrose_Tabelle", 12.0},
        });
}

void WriteZeros(CArchive& archive, int count)
{
    const QByteArray zeros(count, '\0');
    archive.Write(zeros.constData(), static_cast<UINT>(count));
}

// Reads into a scratch buffer and drops it. A short read throws, so a truncated file ends the load
// here instead of leaving later fields with wrong data.
void SkipBytes(CArchive& archive, int count)
{
    QByteArray skipped(count, '\0');
    if (archive.Read(skipped.data(), static_cast<UINT>(count)) != static_cast<UINT>(count))
        throw CArchiveException(CArchiveException::endOfFile, archive.GetFileName());
}

// Walks up the parents, starting with the entry itself, so an entry counts as lying at itself. A
// null entry gives false.
bool LiesAtOrBelow(CTreeEntry* entry, CTreeEntry* ancestor)
{
    for (CTreeEntry* step = entry; step; step = step->GetParent()) {
        if (step == ancestor)
            return true;
    }
    return false;
}

} // namespace

CFormularlayout::CFormularlayout() = default;

ElementFields CFormularlayout::Fields()
{
    return LayoutFields(this, &m_Bezeichnung, &m_Schriftgrose, &m_SchriftgroseUberschrift,
                        &m_SchriftgroseTabelle);
}

CFormularlayout::~CFormularlayout()
{
    // The announcement has to come before the elements are freed: another layout may have one of
    // them as its source and then walks up from it to see whether it lies below this layout.
    AnnounceGone();
    DeleteListLocked(m_Elemente);
}

void CFormularlayout::AnnounceGone()
{
    // A layout outside any document has no tree to tell, and one whose document is closing stays
    // silent.
    CTreeDocument* document = GetRootDocument();
    if (!document || document->IsClosing())
        return;
    CTreeEntryDeleted visitor;
    visitor.SetEntry(this);
    document->Accept(&visitor);
}

void CFormularlayout::Serialize(CArchive& archive)
{
    // For a copy archive the list helpers get 0, and loading skips ResetToDefaults, so fields that
    // are not read keep the values they had.
    const int withLists = archive.IsCopyArchive() ? 0 : 1;
    if (archive.IsStoring()) {
        CheckDataNote();
        // A kept version is written again: 2 stays 2, while a value outside 1 to 4, such as 0 or
        // 9, becomes 4. Older schemas carry less: the data source needs schema 4, the font sizes
        // need 3 or 4.
        const int schema =
            m_StoreVersion >= 1 && m_StoreVersion <= CurrentSchema ? m_StoreVersion : CurrentSchema;
        archive << schema;
        archive << static_cast<const CObject*>(GetDataNote());
        if (schema == 4) {
            // Only an entry written before can be named: one written here would stand in the file
            // before its own list, which could then not take it, and the file would not load again.
            const bool backward = archive.HasStored(m_DataSource);
            if (m_DataSource && !backward && !archive.IsCopyArchive())
                WriteLogLine("Formularlayout \"" + m_Bezeichnung +
                             "\": die Datenquelle steht erst hinter dem Layout und wird nicht gespeichert.");
            archive << static_cast<const CObject*>(backward ? m_DataSource : nullptr);
        }
        archive << m_Bezeichnung;
        if (schema == 2)
            WriteZeros(archive, kSchema2Padding);
        if (schema >= 3)
            archive << m_Schriftgrose << m_SchriftgroseUberschrift << m_SchriftgroseTabelle;
        if (schema == 3)
            WriteZeros(archive, kSchema3Padding);
        SerializeStoreListCreate(archive, m_Elemente, withLists);
        return;
    }
    SetDataNote(nullptr);
    int schema = 0;
    archive >> schema;
    // The reset comes before the fields are read, so that a file of schema 1 or 2, which holds no
    // font sizes, ends up with 12, 14 and 12.
    if (withLists)
        ResetToDefaults();
    // What follows an unknown schema cannot be read in step: the load fails instead of misreading.
    if (schema < 1 || schema > CurrentSchema)
        throw CArchiveException(CArchiveException::badSchema, archive.GetFileName());
    // With the flag set, a layout read as schema 3 is also stored as schema 3 later. Without it
    // m_StoreVersion is left alone; ResetToDefaults does not touch it either.
    if (GetKeepSchemaFlag())
        m_StoreVersion = schema;
    ReadDataNote(archive);
    bool droppedSource = false;
    if (schema == 4) {
        bool isNew = false;
        CObject* source = archive.ReadObject(RUNTIME_CLASS(CTreeEntry), &isNew);
        // The layout links to an entry that a list owns. One stored here for the first time stands
        // before its list: the list that comes later takes it, and the link goes. So does a link to
        // such an entry read before, and the layout itself cannot be its own source.
        if (isNew) {
            archive.ReleaseObject(source);
            source = nullptr;
            droppedSource = true;
        } else if (source && !archive.IsHeldObject(source)) {
            source = nullptr;
            droppedSource = true;
        }
        m_DataSource = source == this ? nullptr : static_cast<CTreeEntry*>(source);
    }
    archive >> m_Bezeichnung;
    // The message waits until here because it needs the name, which follows the source in the
    // archive.
    if (droppedSource && !archive.IsCopyArchive())
        WriteLogLine("Formularlayout \"" + m_Bezeichnung +
                     "\": Verweis auf eine Datenquelle, die erst später in der Datei steht, übergangen.");
    // Between the name and the element list, schema 1 has nothing, schema 2 has 8 filler bytes,
    // schema 3 has three doubles and then 56 filler bytes, and schema 4 has the three doubles
    // alone. The order must mirror the storing branch above.
    if (schema == 2)
        SkipBytes(archive, kSchema2Padding);
    if (schema >= 3)
        archive >> m_Schriftgrose >> m_SchriftgroseUberschrift >> m_SchriftgroseTabelle;
    if (schema == 3)
        SkipBytes(archive, kSchema3Padding);
    SerializeLoadList(archive, m_Elemente, withLists);
}

// The format name also appears in CanPaste and CreateFromClipboard. All three must agree, or a
// copied layout would not be recognised when pasted.
UINT CFormularlayout::GetXmlClipboardFormat()
{
    return RegisterClipboardFormat("Formularlayout_xml");
}

int CFormularlayout::GetImageIndex()
{
    return g_nImage1094;
}

void CFormularlayout::ResetToDefaults()
{
    // As in the destructor, links to this layout or its elements are dropped while the elements
    // still exist.
    AnnounceGone();
    DeleteListLocked(m_Elemente);
    CTreeEntry::ResetToDefaults();
    // Only the link is cleared; the source belongs to another list and is not deleted here.
    m_DataSource = nullptr;
    m_Bezeichnung.Empty();
    m_Schriftgrose = 12.0;
    m_SchriftgroseUberschrift = 14.0;
    m_SchriftgroseTabelle = 12.0;
    SetDataNote(nullptr);
}

void CFormularlayout::ResetFormPage()
{
    CTreeEntry::ResetFormPage();
    // Both the page remembered in this layout and the one kept by the free function go back to 0.
    // The leading :: is needed because the member of the same name hides that function.
    m_FormLayoutPage = 0;
    ::SetFormLayoutPage(0);
}

void CFormularlayout::InsertIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* parentItem, int expand)
{
    InsertDefinitionEntryIntoTree(this, treeControl, parentItem, expand);
}

int CFormularlayout::IsChildClass(CObject* object)
{
    // Another layout is accepted too, although it is no drawing element: Paste puts it behind this
    // one, not into the element list.
    return dynamic_cast<CFormularlayout*>(object) || IsDrawingElementClass(object) ? 1 : 0;
}

void CFormularlayout::RegisterReference(CspInitReferences* references)
{
    if (!references || references->GetMode() != 0 || !references->GetFormLayouts())
        return;
    const CString caption = GetCaptionText();
    references->GetFormLayouts()->Add(IndexKeyStr(caption, 255), this);
    // A status text that differs from the caption becomes a second key for the same layout; equal
    // texts would only add the same key twice.
    const CString status = GetStatusText();
    if (status != caption)
        references->GetFormLayouts()->Add(IndexKeyStr(status, 255), this);
}

// Handles the visitors that concern a layout, then passes the visitor to the elements and finally
// to the base class. A refusal by PreAccept ends the visit with 1, and a null visitor or one with
// class id 0 goes directly to the base class.
int CFormularlayout::Accept(CSpider* visitor)
{
    if (!PreAccept(visitor))
        return 1;
    const int id = visitor ? visitor->GetClassId() : 0;
    if (id == 0)
        return CTreeEntry::Accept(visitor);
    // The export returns early because the elements are visited inside the callback; falling
    // through would visit them a second time.
    if (id == CXMLExport::StaticClassId()) {
        ExportEntryXml(
            this, static_cast<CXMLExport*>(visitor),
            {"Bezeichnung", "Schriftgröße", "Schriftgröße Überschrift", "Schriftgröße Tabelle", "DataNoteId"},
            [&] { AcceptEach(m_Elemente, visitor); });
        return 1;
    }
    if (id == CspInitReferences::StaticClassId())
        RegisterReference(static_cast<CspInitReferences*>(visitor));
    if (id == CReferenzCombobox::StaticClassId()) {
        auto* combo = static_cast<CReferenzCombobox*>(visitor);
        if (combo->GetKind() == "FormularlayoutAuswahl" && combo->GetList())
            combo->GetList()->Add(GetCaptionText());
    }
    // The name must match exactly, including case. A hit does not end the visit, so SetLayout can
    // be called for several layouts of the same name.
    if (id == CspFormularlayoutSuchen::StaticClassId()) {
        auto* search = static_cast<CspFormularlayoutSuchen*>(visitor);
        if (search->GetText().Compare(m_Bezeichnung) == 0)
            search->SetLayout(this);
    }
    // The link also goes when an entry above the source is deleted. If the source sits in a group
    // and the group is removed, the walk up from the source meets the group; otherwise AcceptToTop
    // would later use a dangling pointer.
    if (id == CTreeEntryDeleted::StaticClassId() && m_DataSource) {
        CTreeEntry* deleted = static_cast<CTreeEntryDeleted*>(visitor)->GetEntry();
        if (deleted && LiesAtOrBelow(m_DataSource, deleted))
            m_DataSource = nullptr;
    }
    AcceptEach(m_Elemente, visitor);
    return CTreeEntry::Accept(visitor);
}

int CFormularlayout::AcceptChildren(CSpider* visitor)
{
    AcceptEach(m_Elemente, visitor);
    return CTreeEntry::AcceptChildren(visitor);
}

bool CFormularlayout::IsUsableDataSource(CTreeEntry* source)
{
    // A null source fails as well, so AcceptToTop needs no check of its own.
    return source && !LiesAtOrBelow(source, this);
}

int CFormularlayout::AcceptToTop(CToTop* request)
{
    // A source whose way up leads back to this layout would ask it again without end.
    if (!m_Forwarding && IsUsableDataSource(m_DataSource)) {
        m_Forwarding = true;
        // The flag is reset even if the source throws; left at true, it would stop all later
        // forwarding. The source's return value is ignored, and the base class gets the request in
        // either case.
        const auto done = qScopeGuard([this] { m_Forwarding = false; });
        m_DataSource->AcceptToTop(request);
    }
    return CTreeEntry::AcceptToTop(request);
}

void CFormularlayout::AttachDocument(CObject* object)
{
    CTreeEntry::AttachDocument(object);
    AttachEach(m_Elemente, object);
}

void CFormularlayout::CheckDataNotes()
{
    CheckDataNote();
    CheckDataNotesEach(m_Elemente);
}

// Creates the list on first request, so a caller asking for "Berichtelement" can add to it at
// once. Other type names give null.
CObArray* CFormularlayout::GetChildList(const CString& typeName)
{
    if (typeName != "Berichtelement")
        return nullptr;
    if (!m_Elemente)
        m_Elemente = new CObArray;
    return m_Elemente;
}

CString CFormularlayout::GetChildListName(CObArray* list)
{
    // The null test matters while no list exists yet: a null argument would otherwise equal the
    // null m_Elemente and be given a name.
    return list && list == m_Elemente ? "Berichtelement" : CString();
}

void CFormularlayout::InsertChildrenIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* item, int flag)
{
    InsertListIntoTree(m_Elemente, treeControl, item, flag);
}

CTreeEntry* CFormularlayout::GetPreviousShownChild(CTreeEntry* child)
{
    return PreviousShownChild({m_Elemente}, child);
}

CTreeEntry* CFormularlayout::AddChild(CTreeEntry* entry)
{
    return AddElementCopy(this, &m_Elemente, entry);
}

// The candidates match what Paste takes: a layout, which goes behind this one, or one of the five
// element classes, which go into its list.
int CFormularlayout::CanPaste(const QMimeData* data)
{
    return FirstOfferedFormatBuilds(
               this, data,
               {Trial<CFormularlayout>("Formularlayout_xml"), Trial<CFormular_Text>("Formular_Text_xml"),
                Trial<CFormular_Linie>("Formular_Linie_xml"), Trial<CFormular_Bitmap>("Formular_Bitmap_xml"),
                Trial<CFormular_Zeichenelementgruppe>("Formular_Zeichenelementgruppe_xml"),
                Trial<CLayouteinstellungen>("Layouteinstellungen_xml")},
               false)
               ? 1
               : 0;
}

CString CFormularlayout::GetPropertyValue(const CString& name)
{
    return Fields().Get(name);
}

int CFormularlayout::SetPropertyValue(const CString& name, const CString& value)
{
    return Fields().Set(name, value) ? 1 : 0;
}

CString CFormularlayout::ReplacePlaceholders(const CString& text)
{
    return Fields().ReplacePlaceholders(text);
}

int CFormularlayout::WriteXml(TiXmlNode* parentNode, const CString& elementName)
{
    TiXmlElement* element = AppendDefinitionElement(this, parentNode, elementName);
    Fields().WriteXml(element);
    WriteChildListXml(element, m_Elemente, "Berichtelement");
    return 1;
}

int CFormularlayout::LoadFromXml(TiXmlElement* element, CTreeEntry* parent)
{
    // The elements are read only after the layout's own fields have loaded; on failure the result
    // is 0 and the list is not touched here.
    if (!Fields().LoadEntryXml(element, parent))
        return 0;
    LoadElementListXml(element, m_Elemente, this);
    return 1;
}

CFormularlayout* CFormularlayout::CreateFromClipboardFormat(const QMimeData* data, UINT format,
                                                            const CString& elementName, CTreeEntry* parent)
{
    return CreateFromClipboardFormatAs<CFormularlayout>(data, format, elementName, parent);
}

CFormularlayout* CFormularlayout::CreateFromXmlText(const CString& text, const CString& elementName,
                                                    CTreeEntry* parent)
{
    return CreateFromXmlTextAs<CFormularlayout>(text, elementName, parent);
}

CFormularlayout* CFormularlayout::CreateFromClipboard(const QMimeData* data, CTreeEntry* parent)
{
    return CreateFromClipboardFormat(data, RegisterClipboardFormat("Formularlayout_xml"), "Formularlayout",
                                     parent);
}

void CFormularlayout::RemoveEntry()
{
    RemoveDefinitionEntry(this);
}

int CFormularlayout::DeleteSelf()
{
    return DeleteDefinitionEntrySelf(this) ? 1 : 0;
}
