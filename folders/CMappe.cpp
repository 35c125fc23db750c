/*
 * Keeps a binder's two texts and its items. Description() names these fields and the item list in
 * one place, and saving, visiting, showing in the tree, finding child lists and attaching
 * documents work through it, so a new field belongs there first. The items belong to m_Items and
 * are deleted with the binder, while m_Scratch only borrows their pointers for saving and loading.
 * The binder selected last is remembered here too, and forgotten when it is deleted.
 */
#include "folders/CMappe.h"

#include "folders/CMappeneintrag.h"
#include "folders/FolderTreeItem.h"
#include "folders/TextEntryProperties.h"
#include "platform/CArchive.h"
#include "platform/ClipboardFormats.h"
#include "tree/CDataNote.h"
#include "tree/CSpider.h"
#include "tree/ElementArchive.h"
#include "tree/EntryDescription.h"
#include "tree/TreeNotifications.h"
#include "tree/TreeRequests.h"
#include "ui/CApplicationImageList.h"

#include <vector>

IMPLEMENT_SERIAL(CMappe, CTreeEntry, 1)

namespace {

// Does not own the binder; null until one is selected.
CMappe* g_currentBinder = nullptr;
bool g_watchingCurrentBinder = false;

void SetCurrentBinder(CMappe* binder)
{
    g_currentBinder = binder;
    // One registration serves for good, because the callback compares with whichever binder is
    // current at that time.
    if (g_watchingCurrentBinder)
        return;
    g_watchingCurrentBinder = true;
    RegisterEntryDeletedNotify(
        [](CObject* entry, void*) {
            // The pointers are only compared and not followed, so the state of the deleted entry
            // does not matter.
            if (entry && entry == g_currentBinder)
                g_currentBinder = nullptr;
        },
        &g_currentBinder);
}

} // namespace

CMappe* GetCurrentBinder()
{
    return g_currentBinder;
}

CMappe::CMappe() : m_Items(new CObArray) {}

CMappe::~CMappe()
{
    DeleteAllBinderItems();
    // After a save this list still holds the pointers of the items just deleted, so it is emptied
    // without touching them.
    if (m_Scratch)
        m_Scratch->RemoveAll();
    delete m_Scratch;
    delete m_Items;
}

void CMappe::RegisterClipboardFormats()
{
    RegisterClipboardFormat("Mappe");
    RegisterClipboardFormat("Mappe_xml");
}

UINT CMappe::GetXmlClipboardFormat()
{
    return RegisterClipboardFormat("Mappe_xml");
}

EntryDescription CMappe::Description()
{
    // The description points at this binder's own members. It is made anew for each use and must
    // not outlive the binder.
    return EntryDescription(this,
                            {{"Bezeichnung", &m_Bezeichnung, "Bezeichnung", CString(), 1},
                             {"Kommentar", &m_Kommentar, "Kommentar", CString(), 1}},
                            {{"Mappeneintrag", m_Items, RUNTIME_CLASS(CMappeneintrag), "Mappeneintrag", 1}});
}

void CMappe::DeleteAllBinderItems()
{
    Description().FreeChildren();
}

void CMappe::AppendItem(CTreeEntry* item)
{
    // The unique_ptr takes the item over, so the caller must not delete it afterwards.
    AdoptChild(std::unique_ptr<CTreeEntry>(item), m_Items, {.link = ChildLink::Keep});
}

void CMappe::Serialize(CArchive& archive)
{
    // A copy archive carries the head and the fields but no items: with 0 both branches return
    // before the list. Writing and reading must agree on this.
    const int withLists = archive.IsCopyArchive() ? 0 : 1;
    const EntryDescription description = Description();
    if (archive.IsStoring()) {
        StoreElementHead(this, archive, CurrentSchema);
        description.StoreFields(archive, CurrentSchema);
        if (!withLists)
            return;
        // Drops invalid elements before the list is written. After a removal the index stays, as
        // the next element has moved into the gap: with the second of three invalid, index 1 is
        // tested again and meets the former third.
        for (int index = 0; index < m_Items->GetSize();) {
            if (IsValidPointer(m_Items->GetAt(index)))
                ++index;
            else
                m_Items->RemoveAt(index);
        }
        if (m_Scratch)
            m_Scratch->RemoveAll();
        delete m_Scratch;
        m_Scratch = new CObArray;
        // The archive is given a copy of the list, holding the same item pointers.
        m_Scratch->Append(*m_Items);
        SerializeStoreListCreate(archive, m_Scratch, withLists);
        return;
    }
    // Head, fields and list are read in the order in which they were written; the schema found in
    // the head decides how the fields are read.
    const int schema = LoadElementHead(this, archive, CurrentSchema, m_StoreVersion);
    description.LoadFields(archive, schema);
    if (!withLists)
        return;
    if (m_Scratch)
        m_Scratch->RemoveAll();
    delete m_Scratch;
    // Null before the load, so that the test after it tells whether a list was read.
    m_Scratch = nullptr;
    SerializeLoadList(archive, m_Scratch, withLists);
    if (!m_Scratch)
        return;
    for (CObject* element : *m_Scratch) {
        auto* item = dynamic_cast<CMappeneintrag*>(element);
        // The cast gives null for an element of another class, which is discarded instead of
        // entering the item list.
        if (!item) {
            DiscardLoaded(archive, element);
            continue;
        }
        AppendItem(item);
    }
    // The items now belong to m_Items, so the scratch list only forgets its pointers.
    m_Scratch->RemoveAll();
}

int CMappe::Accept(CSpider* visitor)
{
    if (!PreAccept(visitor))
        return 0;
    // The items are visited before the binder itself; when PreAccept refuses, neither is.
    Description().AcceptChildren(visitor);
    return CTreeEntry::Accept(visitor);
}

int CMappe::AcceptChildren(CSpider* visitor)
{
    Description().AcceptChildren(visitor);
    return CTreeEntry::AcceptChildren(visitor);
}

void CMappe::InsertChildrenIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* item, int flag)
{
    Description().InsertChildrenIntoTree(treeControl, item, flag);
}

void CMappe::InsertIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* parentItem, int expand)
{
    PrepareForDisplay(treeControl, parentItem, expand);
    InsertFolderEntryItem(this, treeControl, parentItem, expand);
}

CTreeEntry* CMappe::GetPreviousShownChild(CTreeEntry* child)
{
    return Description().PreviousShownChild(child);
}

CObArray* CMappe::GetChildList(const CString& typeName)
{
    return Description().ChildList(typeName);
}

CString CMappe::GetChildListName(CObArray* list)
{
    return Description().ChildListName(list);
}

void CMappe::AttachDocument(CObject* object)
{
    CTreeEntry::AttachDocument(object);
    Description().AttachDocument(object);
}

void CMappe::NotifyObservers(CTreeEntry* oldCopy)
{
    CTreeEntry::NotifyObservers(oldCopy);
    // Once its own observers are told, the change is also passed upwards to the entries above the
    // binder.
    CttOrdnerChanged request;
    AcceptToTop(&request);
}

void CMappe::OnSelect()
{
    CTreeEntry::OnSelect();
    SetCurrentBinder(this);
}

int CMappe::GetImageIndex()
{
    return g_nImage12567;
}

void CMappe::ResetToDefaults()
{
    DeleteAllBinderItems();
    SetDataNote(nullptr);
}

TextEntryProperties CMappe::Properties()
{
    std::vector<NamedText> texts;
    const EntryDescription description = Description();
    // The texts are taken from the description, so a field added there can be read, set and used
    // as a placeholder without a change here.
    for (const EntryTextField& field : description.Fields())
        texts.push_back({field.name, field.value});
    return TextEntryProperties{this, std::move(texts), m_CurrentVersion, m_StoreVersion};
}

CString CMappe::GetPropertyValue(const CString& name)
{
    return Properties().Get(name);
}

int CMappe::SetPropertyValue(const CString& name, const CString& value)
{
    return Properties().Set(name, value) ? 1 : 0;
}

CString CMappe::ReplacePlaceholders(const CString& text)
{
    return Properties().ReplacePlaceholders(text);
}
