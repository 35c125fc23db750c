/*
 * Implements a small folder and document pair that goes through the archive, XML, visitor and
 * child-list paths of CTreeEntry. A folder owns its three lists and everything in them, and passes
 * document attachment and visits on to them. Store and load in Serialize must keep the same field
 * order, and the list names used for XML must agree with GetChildList and GetChildListName.
 * BuildMockProjectTree makes a small tree with fixed notes, and ArchiveBytes turns an entry into
 * bytes that tests can compare.
 */
#include "tests/tree/SerialMockTree.h"

#include "platform/CArchive.h"
#include "platform/CMemFile.h"
#include "platform/COleDateTime.h"
#include "platform/XmlDocument.h"
#include "tree/CDataNote.h"
#include "tree/CPropertySort.h"
#include "tree/CSpider.h"
#include "tree/TreeEntryClipboard.h"
#include "tree/TreeEntryXml.h"
#include "tree/XmlValues.h"

IMPLEMENT_SERIAL(CMockDokument, CTreeEntry, 1)
IMPLEMENT_SERIAL(CMockOrdner, CTreeEntry, 1)

namespace {

// Both formats are registered once during static initialisation, so the GetXmlClipboardFormat
// methods only hand back the stored number.
const UINT mockDokumentFormat = RegisterEntryClipboardFormats("MockDokument");
const UINT mockOrdnerFormat = RegisterEntryClipboardFormats("MockOrdner");

// Deletes the entries but leaves the emptied list object to the caller, who deletes it separately.
// A null list is accepted because folders create their lists on demand.
void DeleteChildren(CObArray* list)
{
    if (!list)
        return;
    for (CObject* child : *list)
        delete child;
    list->RemoveAll();
}

} // namespace

// The stored order is schema 1, data note, title, pages, and the load below reads in exactly that
// order. A new field needs a place in both halves and a new schema number.
void CMockDokument::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        CheckDataNote();
        archive << 1 << static_cast<const CObject*>(GetDataNote()) << m_Title << m_Pages;
        return;
    }
    // The previous note goes before anything is read, so an entry with an unknown schema ends up
    // without one.
    SetDataNote(nullptr);
    int schema = 0;
    archive >> schema;
    // A normal load starts from the defaults, so an unknown schema leaves "Neu" with 1 page. A
    // copy archive skips this and keeps the present values until they are overwritten.
    if (!archive.IsCopyArchive())
        ResetToDefaults();
    if (schema != 1)
        return;
    ReadDataNote(archive);
    archive >> m_Title >> m_Pages;
}

UINT CMockDokument::GetXmlClipboardFormat()
{
    return mockDokumentFormat;
}

int CMockDokument::WriteXml(TiXmlNode* parentNode, const CString& elementName)
{
    // The element is filled first and linked to the parent last. The fallback values "Neu" and 1
    // are the same as in ResetToDefaults and have to change together with them.
    TiXmlElement* element = NewEntryElement(this, elementName);
    CTreeEntry::WriteXml(parentNode, elementName);
    XmlWriteText(element, "Titel", m_Title, "Neu");
    XmlWriteInt(element, "Seiten", m_Pages, 1);
    LinkXmlElement(parentNode, element);
    return 1;
}

int CMockDokument::LoadFromXml(TiXmlElement* element, CTreeEntry* parent)
{
    if (!element)
        return 0;
    // There is no reset to defaults here, unlike in Serialize. The current value of each field is
    // passed along as the last argument of its read.
    SetParentWhileLoading(parent);
    XmlReadText(element, "Titel", m_Title, m_Title);
    XmlReadInt(element, "Seiten", m_Pages, m_Pages);
    return 1;
}

void CMockDokument::ResetToDefaults()
{
    m_Title = "Neu";
    m_Pages = 1;
}

int CMockDokument::Accept(CSpider* visitor)
{
    // A zero from PreAccept ends the visit of this entry before the base class is reached.
    if (!PreAccept(visitor))
        return 0;
    return CTreeEntry::Accept(visitor);
}

// The folder owns its children and the lists. The children go first, because deleting a list first
// would lose the pointers to them; a child folder frees its own subtree the same way.
CMockOrdner::~CMockOrdner()
{
    DeleteChildren(m_Ordner);
    DeleteChildren(m_Dokumente);
    DeleteChildren(m_Extra);
    delete m_Ordner;
    delete m_Dokumente;
    delete m_Extra;
}

void CMockOrdner::Serialize(CArchive& archive)
{
    // The flag is 0 for a copy archive and goes to every list call on both sides, so store and
    // load agree on how lists are treated.
    const int withLists = archive.IsCopyArchive() ? 0 : 1;
    if (archive.IsStoring()) {
        CheckDataNote();
        archive << 1 << static_cast<const CObject*>(GetDataNote()) << m_Name << m_Number;
        // The three lists are written as folders, documents, extra. The load below must read them
        // in this order and with the matching helper for the sorted list.
        SerializeStoreListCreate(archive, m_Ordner, withLists);
        SerializeStoreSortedAsList(archive, m_Dokumente, withLists);
        SerializeStoreList(archive, m_Extra, withLists);
        return;
    }
    SetDataNote(nullptr);
    int schema = 0;
    archive >> schema;
    if (!archive.IsCopyArchive())
        ResetToDefaults();
    if (schema != 1)
        return;
    ReadDataNote(archive);
    archive >> m_Name >> m_Number;
    // The old lists are freed only once the schema is known to be 1. Each pointer is set to null
    // so that the load helpers never see a deleted list. In copy mode the lists are left alone.
    if (withLists) {
        DeleteChildren(m_Ordner);
        delete m_Ordner;
        m_Ordner = nullptr;
        DeleteChildren(m_Dokumente);
        delete m_Dokumente;
        m_Dokumente = nullptr;
        DeleteChildren(m_Extra);
        delete m_Extra;
        m_Extra = nullptr;
    }
    SerializeLoadList(archive, m_Ordner, withLists);
    SerializeLoadSorted(archive, m_Dokumente, withLists);
    SerializeLoadList(archive, m_Extra, withLists);
}

UINT CMockOrdner::GetXmlClipboardFormat()
{
    return mockOrdnerFormat;
}

// Only the plain and the sorted list go into the XML; m_Extra is left out here and in LoadFromXml.
// The element names are the list names that GetChildList knows.
int CMockOrdner::WriteXml(TiXmlNode* parentNode, const CString& elementName)
{
    TiXmlElement* element = NewEntryElement(this, elementName);
    CTreeEntry::WriteXml(parentNode, elementName);
    XmlWriteText(element, "Name", m_Name, "Ordner");
    XmlWriteInt(element, "Nummer", m_Number, 0);
    WriteChildListXml(element, m_Ordner, "MockOrdner");
    WriteChildListXml(element, m_Dokumente, "MockDokument");
    LinkXmlElement(parentNode, element);
    return 1;
}

int CMockOrdner::LoadFromXml(TiXmlElement* element, CTreeEntry* parent)
{
    if (!element)
        return 0;
    SetParentWhileLoading(parent);
    XmlReadText(element, "Name", m_Name, m_Name);
    XmlReadInt(element, "Nummer", m_Number, m_Number);
    // The loader fills an existing array, so missing lists are created first. A folder without
    // child elements therefore ends up with empty lists instead of null ones.
    if (!m_Ordner)
        m_Ordner = new CObArray;
    if (!m_Dokumente)
        m_Dokumente = new CPropertySort;
    LoadChildArrayFromXml(element, "MockOrdner", m_Ordner, GetDocument(), this);
    LoadChildArrayFromXml(element, "MockDokument", m_Dokumente, GetDocument(), this);
    return 1;
}

void CMockOrdner::ResetToDefaults()
{
    m_Name = "Ordner";
    m_Number = 0;
}

int CMockOrdner::Accept(CSpider* visitor)
{
    if (!PreAccept(visitor))
        return 0;
    // The children are visited before the base class handles the folder itself, and a refusal by
    // PreAccept above skips the whole subtree.
    AcceptChildren(visitor);
    return CTreeEntry::Accept(visitor);
}

int CMockOrdner::AcceptChildren(CSpider* visitor)
{
    // The cast gives all three pointers one type, which the braced list needs. The order here is
    // the visiting order.
    for (CObArray* list : {m_Ordner, static_cast<CObArray*>(m_Dokumente), m_Extra}) {
        if (!list)
            continue;
        for (CObject* object : *list) {
            // The child's result is ignored, so one entry refusing the visitor does not stop its
            // siblings.
            if (auto* child = dynamic_cast<CTreeEntry*>(object))
                child->Accept(visitor);
        }
    }
    return CTreeEntry::AcceptChildren(visitor);
}

// A child folder runs this same method, so attaching at the root reaches every level below.
void CMockOrdner::AttachDocument(CObject* object)
{
    CTreeEntry::AttachDocument(object);
    for (CObArray* list : {m_Ordner, static_cast<CObArray*>(m_Dokumente), m_Extra}) {
        if (!list)
            continue;
        for (CObject* child : *list) {
            if (auto* entry = dynamic_cast<CTreeEntry*>(child))
                entry->AttachDocument(object);
        }
    }
}

// m_Extra has no name here, so asking for it gives null. A known name also gives null while its
// list has not been created.
CObArray* CMockOrdner::GetChildList(const CString& typeName)
{
    if (typeName == "MockOrdner")
        return m_Ordner;
    if (typeName == "MockDokument")
        return m_Dokumente;
    return nullptr;
}

CString CMockOrdner::GetChildListName(CObArray* list)
{
    // Without the null test a null argument would match a list that does not exist yet and be
    // given its name.
    if (list && list == m_Ordner)
        return "MockOrdner";
    if (list && list == m_Dokumente)
        return "MockDokument";
    return CString();
}

int CMockOrdner::IsChildClass(CObject* object)
{
    return dynamic_cast<CMockOrdner*>(object) || dynamic_cast<CMockDokument*>(object) ? 1 : 0;
}

// Walks the list that holds the child and remembers the last shown entry before it. With [Akten,
// Notiz] both shown, Notiz gives Akten and Akten gives null. Null also comes back when the child
// has no list or is not found in it.
CTreeEntry* CMockOrdner::GetPreviousShownChild(CTreeEntry* child)
{
    CObArray* list = child ? child->GetParentObArray() : nullptr;
    if (!list)
        return nullptr;
    CTreeEntry* previous = nullptr;
    for (CObject* object : *list) {
        if (object == child)
            return previous;
        auto* entry = dynamic_cast<CTreeEntry*>(object);
        if (entry && entry->IsShownInTree())
            previous = entry;
    }
    return nullptr;
}

CTreeEntry* CMockOrdner::AddChild(CTreeEntry* child)
{
    if (!m_Ordner)
        m_Ordner = new CObArray;
    // The unique_ptr hands the ownership over to the adoption, so the caller must not delete the
    // child. The raw pointer is returned for chaining.
    AdoptChild(std::unique_ptr<CTreeEntry>(child), m_Ordner, {.link = ChildLink::Keep});
    return child;
}

CMockDokument* CMockOrdner::AddDokument(CMockDokument* dokument)
{
    if (!m_Dokumente)
        m_Dokumente = new CPropertySort;
    AdoptChild(std::unique_ptr<CTreeEntry>(dokument), m_Dokumente, {.link = ChildLink::Keep});
    return dokument;
}

int CMockOrdner::SetFixedDataNotes(int number)
{
    // The counter is captured by reference, so numbering runs on across the folder and its
    // descendants. Starting at 1 with five entries, the notes get 1 to 5 and the method returns 6,
    // the next free number.
    auto fix = [&number](CTreeEntry* entry) {
        auto* note = new CDataNote;
        // A constant date keeps the clock out of the notes, so the archived bytes do not depend on
        // when a test runs.
        const COleDateTime date(2024, 3, 1, 10, 30, 0);
        note->SetCreated(date);
        note->SetCreatedBy(date);
        note->SetChangedBy(date);
        note->SetLastChange(date);
        note->SetObjectType("DataNote");
        note->SetNumber(number++);
        entry->SetDataNote(note);
    };
    fix(this);
    ForEachDescendant(this, [&](CTreeEntry* descendant) {
        fix(descendant);
        return true;
    });
    return number;
}

// The caller owns the root, and deleting it frees the whole tree. The cast of Akten holds because
// AddChild returns the very pointer it was given.
CMockOrdner* BuildMockProjectTree()
{
    auto* root = new CMockOrdner("Projekt");
    root->m_Number = 7;
    auto* akten = static_cast<CMockOrdner*>(root->AddChild(new CMockOrdner("Akten")));
    akten->AddChild(new CMockDokument("Brief", 2));
    root->AddChild(new CMockDokument("Notiz"));
    root->AddDokument(new CMockDokument("Rechnung", 3));
    root->SetFixedDataNotes(1);
    return root;
}

QByteArray ArchiveBytes(CTreeEntry* entry, bool copyMode)
{
    CMemFile file(1024);
    CArchive archive(&file, CArchive::store);
    // The name must be set before the entry is written, because Serialize asks IsCopyArchive while
    // it stores.
    if (copyMode)
        archive.SetFileName(".");
    archive << static_cast<const CObject*>(entry);
    // Closing flushes what the archive still buffers; reading the file's data earlier could give a
    // shortened result.
    archive.Close();
    return file.GetData();
}
