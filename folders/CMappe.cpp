#include "folders/CMappe.h"

#include "folders/CMappeneintrag.h"
#include "folders/FolderTreeItem.h"
#include "folders/TextEntryProperties.h"
#include "platform/CArchive.h"
#include "platform/CArchiveException.h"
#include "platform/ClipboardFormats.h"
#include "tree/CDataNote.h"
#include "tree/CSpider.h"
#include "tree/TreeNotifications.h"
#include "tree/TreeRequests.h"
#include "ui/CApplicationImageList.h"

#include <vector>

IMPLEMENT_SERIAL(CMappe, CTreeEntry, 1)

namespace {

CMappe* g_currentBinder = nullptr;
bool g_watchingCurrentBinder = false;

void SetCurrentBinder(CMappe* binder)
{
    g_currentBinder = binder;
    if (g_watchingCurrentBinder)
        return;
    g_watchingCurrentBinder = true;
    RegisterEntryDeletedNotify(
        [](CObject* entry, void*) {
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

void CMappe::DeleteAllBinderItems()
{
    FreeChildren(m_Items);
}

void CMappe::AppendItem(CTreeEntry* item)
{
    AdoptChild(std::unique_ptr<CTreeEntry>(item), m_Items, {.link = ChildLink::Keep});
}

void CMappe::Serialize(CArchive& archive)
{
    const int withLists = archive.IsCopyArchive() ? 0 : 1;
    if (archive.IsStoring()) {
        CheckDataNote();
        archive << CurrentSchema;
        archive << static_cast<const CObject*>(GetDataNote());
        archive << m_Bezeichnung << m_Kommentar;
        if (!withLists)
            return;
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
        m_Scratch->Append(*m_Items);
        SerializeStoreListCreate(archive, m_Scratch, withLists);
        return;
    }
    SetDataNote(nullptr);
    int schema = 0;
    archive >> schema;
    if (withLists)
        ResetToDefaults();
    // Nothing after an unknown schema can be read in step: the load fails instead of misreading.
    if (schema != CurrentSchema)
        throw CArchiveException(CArchiveException::badSchema, archive.GetFileName());
    if (GetKeepSchemaFlag())
        m_StoreVersion = schema;
    ReadDataNote(archive);
    archive >> m_Bezeichnung >> m_Kommentar;
    if (!withLists)
        return;
    if (m_Scratch)
        m_Scratch->RemoveAll();
    delete m_Scratch;
    m_Scratch = nullptr;
    SerializeLoadList(archive, m_Scratch, withLists);
    if (!m_Scratch)
        return;
    for (CObject* element : *m_Scratch) {
        auto* item = dynamic_cast<CMappeneintrag*>(element);
        if (!item) {
            DiscardLoaded(archive, element);
            continue;
        }
        AppendItem(item);
    }
    m_Scratch->RemoveAll();
}

int CMappe::Accept(CSpider* visitor)
{
    if (!PreAccept(visitor))
        return 0;
    for (int index = 0; index < m_Items->GetSize(); ++index) {
        auto* item = dynamic_cast<CTreeEntry*>(m_Items->GetAt(index));
        if (IsValidPointer(item))
            item->Accept(visitor);
    }
    return CTreeEntry::Accept(visitor);
}

int CMappe::AcceptChildren(CSpider* visitor)
{
    for (int index = 0; index < m_Items->GetSize(); ++index) {
        auto* item = dynamic_cast<CTreeEntry*>(m_Items->GetAt(index));
        if (IsValidPointer(item))
            item->Accept(visitor);
    }
    return CTreeEntry::AcceptChildren(visitor);
}

void CMappe::InsertChildrenIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* item, int flag)
{
    InsertListIntoTree(m_Items, treeControl, item, flag);
}

void CMappe::InsertIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* parentItem, int expand)
{
    PrepareForDisplay(treeControl, parentItem, expand);
    InsertFolderEntryItem(this, treeControl, parentItem, expand);
}

CTreeEntry* CMappe::GetPreviousShownChild(CTreeEntry* child)
{
    CTreeEntry* previous = nullptr;
    for (CObject* element : *m_Items) {
        auto* item = dynamic_cast<CTreeEntry*>(element);
        if (item == child)
            return previous;
        if (item && item->IsShownInTree())
            previous = item;
    }
    return previous;
}

CObArray* CMappe::GetChildList(const CString& typeName)
{
    return typeName == "Mappeneintrag" ? m_Items : nullptr;
}

CString CMappe::GetChildListName(CObArray* list)
{
    return list && list == m_Items ? CString("Mappeneintrag") : CString();
}

void CMappe::AttachDocument(CObject* object)
{
    CTreeEntry::AttachDocument(object);
    for (CObject* element : *m_Items) {
        if (auto* item = dynamic_cast<CTreeEntry*>(element))
            item->AttachDocument(object);
    }
}

void CMappe::NotifyObservers(CTreeEntry* oldCopy)
{
    CTreeEntry::NotifyObservers(oldCopy);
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
    return TextEntryProperties{this,
                               {{"Bezeichnung", &m_Bezeichnung}, {"Kommentar", &m_Kommentar}},
                               m_CurrentVersion,
                               m_StoreVersion};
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
