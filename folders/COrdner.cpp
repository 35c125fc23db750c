// The folder entry itself: its lists, its place in the project tree, its image, its context menu,
// marking, selection and deletion.

#include "folders/COrdner.h"

#include "capture/CaptureState.h"
#include "documents/CDokumentendatei.h"
#include "documents/DocumentFillScope.h"
#include "files/SortObArray.h"
#include "folders/CMappe.h"
#include "folders/COrdner_Visits.h"
#include "folders/CompareEntriesByName.h"
#include "folders/FolderTreeItem.h"
#include "folders/FormPages.h"
#include "folders/LastScanListing.h"
#include "folders/SortEntriesByName.h"
#include "options/COptions.h"
#include "platform/CCmdUI.h"
#include "platform/CException.h"
#include "platform/CRuntimeClass.h"
#include "platform/ClassCast.h"
#include "platform/ClipboardFormats.h"
#include "tree/CJobList.h"
#include "tree/CTreeCtrlEx.h"
#include "tree/CTreeDocument.h"
#include "tree/CjbSaveOrdner.h"
#include "tree/NewChildGuard.h"
#include "tree/TreeEntryHooks.h"
#include "ui/CApplicationImageList.h"
#include "ui/MenuFunctions.h"
#include "ui/MenuResource.h"

#include <QMenu>

#include <optional>
#include <typeinfo>
#include <vector>

IMPLEMENT_SERIAL(COrdner, CTreeEntry, 1)

namespace {

constexpr UINT kFolderMenu = 12048;
constexpr UINT kNewBinderCommand = 12052;

// RemoveAll drops the pointers without deleting the objects, because a working list does not own
// its elements. The pointer is taken by reference and set to null, so a second call does nothing.
void FreeWorkingList(CObArray*& working)
{
    if (!working)
        return;
    working->RemoveAll();
    delete working;
    working = nullptr;
}

// Walks up the parent chain. An entry counts as within itself, and a null entry is within nothing.
bool IsWithin(CTreeEntry* entry, const CTreeEntry* ancestor)
{
    for (CTreeEntry* current = entry; current; current = current->GetParent()) {
        if (current == ancestor)
            return true;
    }
    return false;
}

// Compares the exact class, so an object of a class derived from CDokumentendatei gives false, as
// does a null element. An empty list gives true.
bool OnlyPlainDocuments(const CObArray& documents)
{
    for (CObject* element : documents) {
        if (!element || typeid(*element) != typeid(CDokumentendatei))
            return false;
    }
    return true;
}

} // namespace

bool IsProjectRoot(CTreeEntry* entry)
{
    return entry && entry->IsProject();
}

bool IsDirectoryEntry(CTreeEntry* entry)
{
    return entry && entry->IsDirectory();
}

// The three lists exist from construction on, so the other methods use them without a null test.
// The time stamp is marked invalid because no time has been read yet.
COrdner::COrdner()
    : m_Binders(new CObArray), m_Subfolders(new CObArray), m_Documents(new CObArray), m_Interface(this)
{
    m_InfoReadTimeStamp.SetStatus(COleDateTime::invalid);
    m_Interfaces.Set(IOrdner::InterfaceKey(), &m_Interface);
}

COrdner::~COrdner()
{
    // Passing false is enough here, since each subfolder freed below runs this same destructor and
    // removes its own jobs. It comes first so that no queued job keeps a pointer to a folder being
    // destroyed.
    RemoveOwnSaveJobs(false);
    m_Interfaces.RemoveObject(&m_Interface);
    DeleteAllBinders();
    FreeWorkingList(m_BinderWorking);
    DeleteAllFolders();
    FreeWorkingList(m_SubfolderWorking);
    DeleteAllDocuments();
    FreeWorkingList(m_DocumentWorking);
    m_ContextMenu.reset();
    m_DocumentCache.clear();
    // The arrays go last because the DeleteAll methods above still work on them.
    delete m_Binders;
    delete m_Subfolders;
    delete m_Documents;
}

void COrdner::RegisterClipboardFormats()
{
    RegisterClipboardFormat("Ordner");
    RegisterClipboardFormat("Ordner_xml");
}

UINT COrdner::GetXmlClipboardFormat()
{
    return RegisterClipboardFormat("Ordner_xml");
}

void COrdner::DeleteAllBinders()
{
    FreeChildren(m_Binders);
}

void COrdner::DeleteAllFolders()
{
    FreeChildren(m_Subfolders);
}

void COrdner::DeleteAllDocuments()
{
    // The cache is emptied before the documents are freed, so it holds nothing of them afterwards.
    m_DocumentCache.clear();
    FreeChildren(m_Documents);
}

// Takes ownership: the binder must come from new, and the caller must not delete it afterwards.
// The same holds for the two methods below.
void COrdner::AppendBinder(CTreeEntry* binder)
{
    AdoptChild(std::unique_ptr<CTreeEntry>(binder), m_Binders, {.link = ChildLink::Keep});
}

void COrdner::AppendSubfolder(COrdner* folder)
{
    AdoptChild(std::unique_ptr<CTreeEntry>(folder), m_Subfolders, {.link = ChildLink::Keep});
}

void COrdner::AppendDocument(CDokumentendatei* document)
{
    AdoptChild(std::unique_ptr<CTreeEntry>(document), m_Documents, {.link = ChildLink::Keep});
}

void COrdner::InsertChildrenIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* item, int flag)
{
    // With an index file in use the folder puts no children into the tree at all.
    if (m_Verwende_Indexdatei)
        return;
    // Taken before a subfolder's fill can take it: the listing is this folder's when its scan ran last.
    const DocumentFillScope scope(this, TakeLastScanListing(this));
    // Binders, subfolders, documents: GetPreviousShownChild walks the lists in this same order,
    // and the two must agree for it to find the right neighbour.
    InsertListIntoTree(m_Binders, treeControl, item, flag);
    InsertListIntoTree(m_Subfolders, treeControl, item, flag);
    // A document's item expands nothing and asks nothing of the tree: its items can join at once.
    std::optional<CTreeCtrlEx::ChildBatch> batch;
    // The batch is opened only after the subfolders are in, and it lasts until the function
    // returns, so it spans the insertion of the documents.
    if (treeControl && item && OnlyPlainDocuments(*m_Documents))
        batch.emplace(treeControl, item);
    InsertListIntoTree(m_Documents, treeControl, item, flag);
}

void COrdner::InsertIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* parentItem, int expand)
{
    InsertFolderEntryItem(this, treeControl, parentItem, expand);
}

// Adds a copy, not the given object, which stays with the caller. A child of another class is
// refused with null. The guard owns the new binder until Finish, so an exception while copying
// does not leak it.
CTreeEntry* COrdner::AddChild(CTreeEntry* child)
{
    auto* given = dynamic_cast<CMappe*>(child);
    if (!given)
        return nullptr;
    auto* binder = new CMappe;
    NewChildGuard guard(std::unique_ptr<CTreeEntry>(binder), this, &m_Binders, 0);
    guard.SetIndex(0);
    guard.SetAnnounce(1);
    binder->CopyDataFrom(given, 1);
    guard.Finish();
    return binder;
}

// Treats the three lists as one sequence and remembers the last shown entry passed. With binder A
// shown, binder B hidden and subfolder C, asking for C returns A. The first shown child gets null;
// a child that is not in the lists gets the last shown entry.
CTreeEntry* COrdner::GetPreviousShownChild(CTreeEntry* child)
{
    CTreeEntry* previous = nullptr;
    for (CObArray* list : {m_Binders, m_Subfolders, m_Documents}) {
        for (CObject* element : *list) {
            auto* entry = dynamic_cast<CTreeEntry*>(element);
            if (entry && entry == child)
                return previous;
            if (entry && entry->IsShownInTree())
                previous = entry;
        }
    }
    return previous;
}

// The names are type names, and GetChildListName is the reverse. A new kind of child needs an
// entry in both.
CObArray* COrdner::GetChildList(const CString& typeName)
{
    if (typeName == "Mappe")
        return m_Binders;
    if (typeName == "Ordner")
        return m_Subfolders;
    if (typeName == "Dokumentendatei")
        return m_Documents;
    return nullptr;
}

CString COrdner::GetChildListName(CObArray* list)
{
    if (!list)
        return CString();
    // Lists are told apart by address, so a copy with the same contents has no name.
    if (list == m_Binders)
        return "Mappe";
    if (list == m_Subfolders)
        return "Ordner";
    if (list == m_Documents)
        return "Dokumentendatei";
    return CString();
}

QMenu* COrdner::GetContextMenu()
{
    // Replacing the menu destroys the one from the previous call, so a pointer returned earlier is
    // no longer valid.
    m_ContextMenu = std::make_unique<QMenu>();
    LoadMenuResource(m_ContextMenu.get(), kFolderMenu);
    // The resource holds one popup: that is the menu shown.
    QMenu* menu = m_ContextMenu.get();
    const QList<QAction*> top = menu->actions();
    if (top.size() == 1 && top.first()->menu())
        menu = top.first()->menu();
    // Reaches only the actions directly in this menu; those in nested submenus keep their state.
    for (QAction* action : menu->actions())
        action->setEnabled(true);
    TidyMenu(menu);
    return menu;
}

void COrdner::AttachDocument(CObject* object)
{
    CTreeEntry::AttachDocument(object);
    // The call recurses through subfolders by way of their own AttachDocument, so the whole branch
    // below this folder gets the document.
    for (CObArray* list : {m_Binders, m_Subfolders, m_Documents}) {
        for (CObject* element : *list) {
            if (auto* entry = ClassCast<CTreeEntry>(element))
                entry->AttachDocument(object);
        }
    }
}

void COrdner::ToggleMarked()
{
    // Any nonzero value becomes 0. GetImageIndex tests this flag first, so the toggle changes the
    // image; the hint is sent only if a document is active.
    m_markiert = m_markiert ? 0 : 1;
    if (CTreeDocument* document = GetActiveTreeDocument())
        document->SendModifyHint(this, nullptr);
}

void COrdner::RemoveOwnSaveJobs(bool withDescendants)
{
    CJobList& jobs = GetJobList();
    // Names are collected first and removed in a second loop, because removing inside the index
    // loop would shift the following jobs and skip some.
    std::vector<CString> names;
    for (int index = 0; index < jobs.GetCount(); ++index) {
        auto* job = dynamic_cast<CjbSaveOrdner*>(jobs.GetAt(index));
        if (!job || !job->GetOrdner())
            continue;
        // With descendants, a job for a folder two levels below matches too; without them only
        // jobs for this very folder do.
        if (job->GetOrdner() == this || (withDescendants && IsWithin(job->GetOrdner(), this)))
            names.push_back(job->GetJobName());
    }
    for (const CString& name : names)
        jobs.RemoveByName(name);
}

void COrdner::OnDeleted()
{
    // Only the folder's own work goes with it: the jobs of other folders stay queued. Before the deletion
    // is announced, while the jobs still name their folders.
    RemoveOwnSaveJobs(true);
    CTreeEntry::OnDeleted();
}

void COrdner::ResetFormPage()
{
    SetFolderFormPage(0);
}

void COrdner::OnSelect()
{
    CTreeEntry::OnSelect();
    EndMultiPageCapture();
}

// The return value says whether the command belongs to the folder. The state may be null when a
// caller only wants that answer.
int COrdner::OnUpdateTreeCommand(UINT commandId, CCmdUI* commandState)
{
    if (commandId != kNewBinderCommand)
        return 0;
    if (commandState)
        commandState->Enable(TRUE);
    return 1;
}

// Accepts exactly what AddChild accepts. Subfolders and documents are children too, but do not
// come in this way.
int COrdner::IsChildClass(CObject* object)
{
    return dynamic_cast<CMappe*>(object) != nullptr ? 1 : 0;
}

CString COrdner::GetBezeichnung()
{
    // A folder without a name of its own is shown by its path.
    return m_Bezeichner.IsEmpty() ? m_Pfad : m_Bezeichner;
}

bool COrdner::IsTopLevel()
{
    return IsProjectRoot(m_Parent);
}

int COrdner::GetImageIndex()
{
    // The order of the tests is the priority: marked, top level, missing directory, then up to
    // date or not, then colour. With m_aktuell set, m_Farbe 2 gives g_nImage12033 and 7 falls to
    // the default; with m_aktuell 0 the colour is not looked at.
    if (m_markiert)
        return g_nImage12025;
    if (IsTopLevel())
        return m_CheckChildren_geschickt ? g_nImage12026 : g_nImage12027;
    if (!FolderDirectoryExists(this))
        return g_nImage12028;
    if (m_aktuell && m_Farbe == 0)
        return g_nImage12030;
    if (!m_aktuell)
        return g_nImage12031;
    switch (m_Farbe) {
    case 1:
        return g_nImage12032;
    case 2:
        return g_nImage12033;
    case 3:
        return g_nImage12034;
    default:
        return g_nImage12024;
    }
}

// Name, path, mark, colour and the ID counter are left alone; only the settings listed here, the
// children and the data note are reset.
void COrdner::ResetToDefaults()
{
    m_Schnelltaste_Strg_ = 0;
    m_Schnelltaste_Strg_Str = CString();
    m_Struktur_speichern = 0;
    m_Verwende_Indexdatei = 0;
    m_AllowDocumentsMove = 0;
    m_CheckChildren_geschickt = 0;
    m_modified = 0;
    m_InfoReadTimeStamp = 0.0;
    // Must follow the assignment, which makes the time valid again.
    m_InfoReadTimeStamp.SetStatus(COleDateTime::invalid);
    m_InfFileStamp = FileStamp();
    DeleteAllBinders();
    DeleteAllFolders();
    DeleteAllDocuments();
    SetDataNote(nullptr);
}

int COrdner::IsShownInTree()
{
    if (theOptions.nur_aktuelle_Ordner_anzeigen)
        return m_aktuell ? 1 : 0;
    return 1;
}

int COrdner::NextId()
{
    // The counter holds the last number given out: at 4 the call returns 5. ResetToDefaults does
    // not touch it, so numbers are not repeated after a reset.
    return ++m_nachste_ID;
}

int CompareFolderEntriesByName(CTreeEntry* first, CTreeEntry* second)
{
    return CompareEntriesByName(first, second);
}

void COrdner::SortChildrenByName()
{
    // Without the option the lists keep their present order. Binders are not sorted in either
    // case, and only the lists change here, not items already in the tree.
    if (!m_Ordner_alphabetisch_sortieren)
        return;
    SortEntriesByName(m_Documents);
    SortEntriesByName(m_Subfolders);
}
