/*
 * Holds a directory's binders, folders and documents in three lists and carries them through the
 * archive, visitors and the tree. Serialize puts a schema number first, and this number decides
 * which fields and lists follow. Requests from below arrive in AcceptToTop, which answers them or
 * adds this directory's part before the base class passes them on. The flag
 * m_CheckChildren_geschickt links several methods: ResetToDefaults clears it, and HasShownChildren
 * and GetImageIndex read it.
 */
#include "projects/CVerzeichnis.h"

#include "documents/CDokumentendatei.h"
#include "documents/EntryLists.h"
#include "documents/EntryTreeItem.h"
#include "files/PathFunctions.h"
#include "files/PathSeparator.h"
#include "files/SortObArray.h"
#include "folders/CMappe.h"
#include "folders/COrdner.h"
#include "folders/SingleName.h"
#include "options/COptions.h"
#include "platform/CArchive.h"
#include "platform/CArchiveException.h"
#include "projects/DirectoryFormPage.h"
#include "projects/DocumentsFolderPath.h"
#include "tree/CDataNote.h"
#include "tree/CSpider.h"
#include "tree/CTreeDocument.h"
#include "tree/FolderRequests.h"
#include "tree/NewChildGuard.h"
#include "tree/TreeRequests.h"
#include "tree/TreeVisitors.h"
#include "ui/CApplicationImageList.h"

// This schema number belongs to the class record and stays apart from CurrentSchema, the layout
// number that Serialize writes as the first value of its own data.
IMPLEMENT_SERIAL(CVerzeichnis, CTreeEntry, 1)

namespace {

// With 4, the visit of index 0 already requests the entry at index 4.
constexpr int kPrefetchAhead = 4;

// Touches the memory of a document entry in steps of 64 bytes; an object of 200 bytes would be
// requested at offsets 0, 64, 128 and 192. A prefetch is a hint that does not fault, so the
// pointer needs no check, and an entry of another class merely gets an unsuitable range.
void PrefetchEntry(const CObject* object)
{
    const char* bytes = reinterpret_cast<const char*>(object);
    for (size_t offset = 0; offset < sizeof(CDokumentendatei); offset += 64)
        __builtin_prefetch(bytes + offset);
}

// ValidEntry, without the dynamic_cast for the common case of a document entry.
CTreeEntry* VisitableEntry(CObject* object)
{
    // The comparison is exact: an entry of a class derived from CDokumentendatei takes the slower
    // way through ValidEntry.
    if (IsValidPointer(object) && object->GetRuntimeClass() == RUNTIME_CLASS(CDokumentendatei))
        return static_cast<CDokumentendatei*>(object);
    return ValidEntry(object);
}

} // namespace

CVerzeichnis::~CVerzeichnis()
{
    // The lists hold plain pointers, so the children are freed here, before the list members
    // themselves are destroyed.
    DeleteAllBinders();
    DeleteAllFolders();
    DeleteAllDocuments();
}

void CVerzeichnis::DeleteAllBinders()
{
    FreeChildren(m_Mappen);
}

void CVerzeichnis::DeleteAllFolders()
{
    FreeChildren(m_Ordner);
}

void CVerzeichnis::DeleteAllDocuments()
{
    FreeChildren(m_Dokumente);
}

bool CVerzeichnis::AppendChild(CTreeEntry* child)
{
    // IsKindOf accepts derived classes too. A null child or another class leaves the list null,
    // and the child then still belongs to the caller.
    CObArray* list = !child                                             ? nullptr
                     : child->IsKindOf(RUNTIME_CLASS(CMappe))           ? &m_Mappen
                     : child->IsKindOf(RUNTIME_CLASS(COrdner))          ? &m_Ordner
                     : child->IsKindOf(RUNTIME_CLASS(CDokumentendatei)) ? &m_Dokumente
                                                                        : nullptr;
    if (!list)
        return false;
    // From here on the directory owns the child. The document is attached after the child has its
    // place.
    AdoptChild(std::unique_ptr<CTreeEntry>(child), list, {.link = ChildLink::Keep})
        ->AttachDocument(m_Document);
    return true;
}

void CVerzeichnis::StoreList(CArchive& archive, CObArray& list)
{
    // Invalid entries are taken out of the live list first, so the archive does not receive them.
    RemoveInvalidEntries(list);
    archive << static_cast<const CObject*>(&list);
}

void CVerzeichnis::LoadList(CArchive& archive, CObArray& list, const CRuntimeClass* entryClass)
{
    // Entries arrive in a temporary array, so that their class can be checked before they join the
    // real list.
    CObArray* buffer = nullptr;
    SerializeLoadList(archive, buffer, 1);
    if (!buffer)
        return;
    for (CObject* element : *buffer) {
        auto* entry = static_cast<CTreeEntry*>(element);
        // An entry of an unexpected class is dropped and loading goes on with the next one.
        if (!entry || !entry->IsKindOf(entryClass)) {
            DiscardLoaded(archive, entry);
            continue;
        }
        AdoptChild(std::unique_ptr<CTreeEntry>(entry), &list, {.link = ChildLink::Keep});
    }
    // The accepted entries now belong to the real list, so the buffer gives up its pointers before
    // it is discarded.
    buffer->RemoveAll();
    DiscardLoaded(archive, buffer);
}

void CVerzeichnis::Serialize(CArchive& archive)
{
    const bool withLists = !archive.IsCopyArchive();
    if (archive.IsStoring()) {
        CheckDataNote();
        // A StoreVersion without a layout (the property takes any number) is written as the current one.
        const int schema =
            m_StoreVersion >= 1 && m_StoreVersion <= CurrentSchema ? m_StoreVersion : CurrentSchema;
        archive << schema << static_cast<const CObject*>(GetDataNote()) << m_Bezeichnung << m_Verzeichnis
                << m_Memo << m_Dateibezeichnung << m_Anzahl_Stellen << m_nachste_ID << m_Schnelltaste_Strg_;
        // The conditions add up: schema 2 writes none of these three flags, schema 4 the first
        // two, and schemas 5 and 6 all three. The reading branch must use the same limits, or the
        // following lists are read out of step.
        if (schema >= 3)
            archive << m_sofort_auf_Dokumente_untersuchen;
        if (schema >= 4)
            archive << m_Ordner_alphabetisch_sortieren;
        if (schema >= 5)
            archive << m_Dateiname_manuell_vergeben;
        if (!withLists)
            return;
        StoreList(archive, m_Mappen);
        if (schema == 1)
            StoreList(archive, m_Ordner);
        StoreList(archive, m_Dokumente);
        return;
    }

    SetDataNote(nullptr);
    int schema = 0;
    archive >> schema;
    // A copy archive brings no lists, so loading from one keeps the children that the directory
    // already has.
    if (withLists)
        ResetToDefaults();
    // Nothing after an unknown schema could be read in step; the open must fail rather than misread.
    if (schema < 1 || schema > CurrentSchema)
        throw CArchiveException(CArchiveException::badSchema, archive.GetFileName());
    // Without the flag m_StoreVersion stays as it was, and the next save does not follow the
    // schema just read.
    if (GetKeepSchemaFlag())
        m_StoreVersion = schema;
    ReadDataNote(archive);
    archive >> m_Bezeichnung >> m_Verzeichnis >> m_Memo >> m_Dateibezeichnung >> m_Anzahl_Stellen >>
        m_nachste_ID >> m_Schnelltaste_Strg_;
    // With an older schema the flags missing from the archive keep their present values.
    if (schema >= 3)
        archive >> m_sofort_auf_Dokumente_untersuchen;
    if (schema >= 4)
        archive >> m_Ordner_alphabetisch_sortieren;
    if (schema >= 5)
        archive >> m_Dateiname_manuell_vergeben;
    if (!withLists)
        return;
    LoadList(archive, m_Mappen, RUNTIME_CLASS(CMappe));
    if (schema == 1) {
        LoadList(archive, m_Ordner, RUNTIME_CLASS(COrdner));
        // Each folder's name must stay one directory below this one.
        for (CObject* element : m_Ordner) {
            if (auto* folder = dynamic_cast<COrdner*>(element))
                folder->SetPfad(AsOneName(folder->GetPfad(), "LoadInfData: Ordner"));
        }
    }
    LoadList(archive, m_Dokumente, RUNTIME_CLASS(CDokumentendatei));
}

void CVerzeichnis::ResetToDefaults()
{
    // Forgetting the look makes HasShownChildren offer expansion again.
    m_CheckChildren_geschickt = 0;
    DeleteAllBinders();
    DeleteAllFolders();
    DeleteAllDocuments();
    SetDataNote(nullptr);
}

int CVerzeichnis::AcceptChildren(CSpider* visitor)
{
    // The check after opening acts on folders and directories only: documents pass it by unchanged.
    const bool check = visitor && visitor->GetClassId() == CCheckChildren::StaticClassId();
    for (CObArray* list : {&m_Mappen, &m_Ordner, &m_Dokumente}) {
        if (check && list == &m_Dokumente)
            continue;
        // A visitor may change the list, so its size is asked for on every step.
        for (int index = 0; index < list->GetSize(); ++index) {
            // A large directory's entries lie scattered in memory: ask for the next ones early.
            if (index + kPrefetchAhead < list->GetSize())
                PrefetchEntry(list->GetAt(index + kPrefetchAhead));
            if (CTreeEntry* child = VisitableEntry(list->GetAt(index)))
                child->Accept(visitor);
        }
    }
    // The base class comes last, after the children.
    return CTreeEntry::AcceptChildren(visitor);
}

int CVerzeichnis::AcceptToTop(CToTop* request)
{
    // A missing or inactive request is left to the base class.
    if (!request || !request->IsActive())
        return CTreeEntry::AcceptToTop(request);
    const int id = request->GetClassId();
    if (id == CCanInsertNewFile::StaticClassId()) {
        // The answer is final here; returning without the base class ends the climb.
        static_cast<CCanInsertNewFile*>(request)->SetAnswer(1);
        return 1;
    }
    if (id == CGetNextFilename::StaticClassId()) {
        int goOn = 1;
        const int answer = ProvideScanFilename(static_cast<CGetNextFilename*>(request), goOn);
        // When goOn is still set, the request falls through to the base class at the end and
        // climbs on.
        if (!goOn)
            return answer;
    } else if (id == CttCreateNewDocumentFromFilename::StaticClassId()) {
        return CreateDocumentFromFile(static_cast<CttCreateNewDocumentFromFilename*>(request));
    } else if (id == CttOrdnerinfo::StaticClassId()) {
        AppendFolderInfo(static_cast<CttOrdnerinfo*>(request));
    } else if (id == CttOrdnername::StaticClassId()) {
        AppendFolderName(static_cast<CttOrdnername*>(request));
    } else if (id == CttPfadstring::StaticClassId()) {
        auto* path = static_cast<CttPfadstring*>(request);
        // An empty directory adds nothing. Otherwise it is put in front of what the entries below
        // have gathered, so "a.txt" under "Akten" becomes a path to that file in "Akten".
        CString text =
            m_Verzeichnis.IsEmpty() ? path->GetResult() : JoinPath(m_Verzeichnis, path->GetResult());
        // Only a relative directory gets the documents folder in front; a network path keeps its form.
        if (!text.q().startsWith("\\\\"))
            text = ResolveBelowDocumentsFolder(text);
        path->SetResult(text);
    } else if (id == CttIstInnerhalbOrdner::StaticClassId()) {
        static_cast<CttIstInnerhalbOrdner*>(request)->SetInside(1);
        return 1;
    }
    return CTreeEntry::AcceptToTop(request);
}

namespace {

CString PrependName(const CString& name, const CString& text)
{
    // The climb runs from the inside outwards, so the outer name goes in front: "Post" met by
    // "Akten" becomes "Akten, Post". An empty text gets no comma.
    return text.IsEmpty() ? name : name + ", " + text;
}

} // namespace

void CVerzeichnis::AppendFolderInfo(CttOrdnerinfo* request)
{
    request->SetResult(PrependName(m_Bezeichnung, request->GetResult()));
}

void CVerzeichnis::AppendFolderName(CttOrdnername* request)
{
    request->SetResult(PrependName(m_Bezeichnung, request->GetResult()));
}

CTreeEntry* CVerzeichnis::AddChild(CTreeEntry* child)
{
    auto* given = dynamic_cast<CMappe*>(child);
    if (!given)
        return nullptr;
    auto* binder = new CMappe;
    CObArray* list = &m_Mappen;
    // The guard takes the new binder before the data is copied, and index 0 puts it first. Finish
    // must follow CopyDataFrom, so that the binder is complete by then. The given binder is the
    // source of the copy and is not put into the list.
    NewChildGuard guard(std::unique_ptr<CTreeEntry>(binder), this, &list, 0);
    guard.SetIndex(0);
    binder->CopyDataFrom(given, 1);
    guard.Finish();
    return binder;
}

int CVerzeichnis::IsChildClass(CObject* object)
{
    // Folders and documents are refused although the directory holds them too; this agrees with
    // AddChild, which takes binders.
    return dynamic_cast<CMappe*>(object) != nullptr ? 1 : 0;
}

void CVerzeichnis::ResetFormPage()
{
    SetDirectoryFormPage(0);
}

void CVerzeichnis::InsertIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* parentItem, int expand)
{
    InsertEntryItem(this, treeControl, parentItem, expand);
}

int CVerzeichnis::HasShownChildren(int onlyShown)
{
    // Not looked at yet: the children are unknown, so the tree offers to expand the item.
    if (!m_CheckChildren_geschickt && !m_sofort_auf_Dokumente_untersuchen)
        return 1;
    // Once the directory was looked at, or is set to be examined at once, the base class decides.
    return CTreeEntry::HasShownChildren(onlyShown);
}

CTreeEntry* CVerzeichnis::GetPreviousShownChild(CTreeEntry* child)
{
    // The child names its own list. A null child gives a null list, which equals none of the three
    // addresses and ends the search.
    CObArray* list = child ? child->GetParentObArray() : nullptr;
    if (list != &m_Mappen && list != &m_Ordner && list != &m_Dokumente)
        return nullptr;
    CTreeEntry* previous = nullptr;
    // The walk remembers the last shown entry. With A shown, B hidden and C asked for, the result
    // is A; the first entry has no predecessor, and the search does not move into another list.
    for (CObject* object : *list) {
        if (object == child)
            return previous;
        CTreeEntry* entry = ValidEntry(object);
        if (entry && entry->IsShownInTree())
            previous = entry;
    }
    return nullptr;
}

CObArray* CVerzeichnis::GetChildList(const CString& typeName)
{
    // The names must mirror those in GetChildListName. The lists are members, so the caller gets a
    // pointer it must not delete.
    if (typeName == "Mappe")
        return &m_Mappen;
    if (typeName == "Ordner")
        return &m_Ordner;
    if (typeName == "Dokumentendatei")
        return &m_Dokumente;
    return nullptr;
}

CString CVerzeichnis::GetChildListName(CObArray* list)
{
    if (list == &m_Mappen)
        return "Mappe";
    if (list == &m_Ordner)
        return "Ordner";
    if (list == &m_Dokumente)
        return "Dokumentendatei";
    return CString();
}

void CVerzeichnis::AttachDocument(CObject* object)
{
    // The directory gets the document first, then its children; elements that ValidEntry rejects
    // are passed over.
    CTreeEntry::AttachDocument(object);
    for (CObArray* list : {&m_Mappen, &m_Ordner, &m_Dokumente}) {
        for (CObject* child : *list) {
            if (CTreeEntry* entry = ValidEntry(child))
                entry->AttachDocument(object);
        }
    }
}

CString CVerzeichnis::GetBezeichnung()
{
    // Without a label the directory path serves as the name.
    return m_Bezeichnung.IsEmpty() ? m_Verzeichnis : m_Bezeichnung;
}

int CVerzeichnis::GetImageIndex()
{
    // The image shows whether the directory was looked at already.
    return m_CheckChildren_geschickt ? g_nImage13009 : g_nImage13010;
}
