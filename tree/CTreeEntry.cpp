/*
 * Gives tree entries their default behaviour and the working code for document links, data notes
 * and the news of their deletion. An entry finds its document by climbing its parents, and from
 * there the root document through the chain of masters, which it then remembers. It owns its data
 * note, and the paths and searches that identify an entry rest on the number in that note.
 */
#include "tree/CTreeEntry.h"

#include "platform/ClassCast.h"
#include "platform/CArchive.h"
#include "tree/CDataNote.h"
#include "tree/CTreeCtrlEx.h"
#include "tree/CTreeDocument.h"
#include "tree/CTreeEntryNotify.h"
#include "tree/TreeNotifications.h"
#include "ui/CInterface.h"

IMPLEMENT_SERIAL(CTreeEntry, CObject, 1)

CTreeEntry::CTreeEntry() = default;

// Both announcements come first, while the data note and interfaces still exist. The derived part
// is already gone by then, so virtual calls made by receivers reach only the base versions.
CTreeEntry::~CTreeEntry()
{
    NotifyDeletion();
    AnnounceDeleted();
    delete m_DataNote;
    m_DataNote = nullptr;
    m_Listeners.reset();
    m_Interfaces.Clear();
}

void CTreeEntry::Serialize(CArchive& /*archive*/) {}

void CTreeEntry::AnnounceDeleted()
{
    if (m_DeletedAnnouncedToHolders)
        return;
    // Set before the call, so that a receiver that comes back here does not start a second round.
    m_DeletedAnnouncedToHolders = true;
    NotifyEntryDeleted(this, nullptr);
}

CInterface* CTreeEntry::GetInterface(int id)
{
    return m_Interfaces.Get(id);
}

CInterface* CTreeEntry::CreateInterface()
{
    return nullptr;
}

int CTreeEntry::RemoveInterface(const CString& name, int deleteIt)
{
    return m_Interfaces.Remove(name, deleteIt);
}

int CTreeEntry::RemoveInterfaceObject(CInterface* object)
{
    return m_Interfaces.RemoveObject(object);
}

void CTreeEntry::GetInterfaceNames(CStringArray& names)
{
    m_Interfaces.AddNames(names);
}

void CTreeEntry::ForEachInterface(const std::function<void(CInterface*, const CString&)>& function)
{
    if (function)
        m_Interfaces.ForEach([&](const CString& key, CInterface* object) { function(object, key); });
}

CString CTreeEntry::GetIconName()
{
    return "default.jpg";
}

CString CTreeEntry::GetCaptionText()
{
    return GetBezeichnung();
}

void CTreeEntry::InsertChildrenIntoTree(CTreeCtrlEx* /*treeControl*/, QTreeWidgetItem* /*item*/, int /*flag*/)
{
}

void CTreeEntry::InsertListIntoTree(CObArray* list, CTreeCtrlEx* treeControl, QTreeWidgetItem* item, int flag)
{
    if (!list || !treeControl)
        return;
    for (int index = 0; index < list->GetSize(); ++index) {
        auto* entry = dynamic_cast<CTreeEntry*>(list->GetAt(index));
        if (entry && entry->IsShownInTree())
            entry->InsertIntoTree(treeControl, item, flag);
    }
}

void CTreeEntry::InsertIntoTree(CTreeCtrlEx* /*treeControl*/, QTreeWidgetItem* /*parentItem*/, int /*expand*/)
{
}

void InsertExpandPlaceholder(CTreeEntry* /*entry*/, CTreeCtrlEx* treeControl, QTreeWidgetItem* item)
{
    if (treeControl)
        treeControl->AddDummy(item);
}

CTreeEntry* CTreeEntry::InsertCopyAsChild(CTreeEntry* /*entry*/)
{
    return nullptr;
}

CTreeEntry* CTreeEntry::GetPreviousShownChild(CTreeEntry* /*child*/)
{
    return nullptr;
}

CObArray* CTreeEntry::GetChildList(const CString& /*typeName*/)
{
    return nullptr;
}

CString CTreeEntry::GetChildListName(CObArray* /*list*/)
{
    return CString();
}

QMenu* CTreeEntry::GetContextMenu()
{
    return nullptr;
}

// Only a found document is remembered. An entry asked before it is linked answers null and looks
// again next time.
CTreeDocument* CTreeEntry::GetRootDocument()
{
    if (m_RootDocument)
        return m_RootDocument;
    CTreeDocument* document = FindTreeDocument(this);
    if (!document)
        return nullptr;
    m_RootDocument = FindRootDocument(document);
    return m_RootDocument;
}

void CTreeEntry::AttachDocument(CObject* object)
{
    m_Document = ClassCast<CTreeDocument>(object);
    // The new document may have another master, so the remembered root must be looked up afresh.
    m_RootDocument = nullptr;
    if (m_Document)
        CheckDataNote();
}

CTreeDocument* CTreeEntry::SetDocument(CObject* object)
{
    m_Document = dynamic_cast<CTreeDocument*>(object);
    return m_Document;
}

CTreeDocument* CTreeEntry::GetDocument()
{
    return FindTreeDocument(this);
}

int CTreeEntry::OnTreeCommand(UINT /*commandId*/)
{
    return 0;
}

void CTreeEntry::ToggleMarked()
{
    m_Marked = 1;
}

int CTreeEntry::Paste(const QMimeData* /*data*/, DWORD /*effect*/, CTreeDocument* /*document*/)
{
    return 0;
}

int CTreeEntry::OnUpdateTreeCommand(UINT /*commandId*/, CCmdUI* /*commandState*/)
{
    return 0;
}

// The number -1 marks a note that has none yet; a number already given stays.
void CTreeEntry::SetDataNoteNumberIfUnset(int number)
{
    if (m_DataNote && m_DataNote->GetNumber() == -1)
        m_DataNote->SetNumber(number);
}

void CTreeEntry::OnCountShownChildren(int /*onlyShown*/) {}

int CTreeEntry::IsChildClass(CObject* /*object*/)
{
    return 0;
}

// The caption, long text and status texts fall back to this one, so a class that overrides only
// this changes them too.
CString CTreeEntry::GetBezeichnung()
{
    return "***";
}

CString CTreeEntry::GetLongText()
{
    return GetBezeichnung();
}

CString CTreeEntry::GetHelpFileName()
{
    return CString();
}

int CTreeEntry::GetImageIndex()
{
    return 0;
}

CString CTreeEntry::GetStatusText()
{
    return GetStatusTextFor();
}

COLORREF CTreeEntry::GetBackColor()
{
    return 0xFFFFFF;
}

CString CTreeEntry::GetStatusTextFor()
{
    return GetBezeichnung();
}

void CTreeEntry::PrepareForDisplay(CTreeCtrlEx* /*treeControl*/, QTreeWidgetItem* /*item*/, int /*flag*/) {}

void CTreeEntry::OnChangedByView(CTreeFormView* /*formView*/) {}

CString CTreeEntry::GetTypeNameCopy()
{
    return GetTypeName();
}

void CTreeEntry::SetDataNote(CDataNote* note)
{
    // Setting the same note again must do nothing, or the delete below would free the note being
    // kept.
    if (note == m_DataNote)
        return;
    delete m_DataNote;
    m_DataNote = note;
}

void CTreeEntry::ReadDataNote(CArchive& archive)
{
    bool isNew = false;
    CObject* note = archive.ReadObject(RUNTIME_CLASS(CDataNote), &isNew);
    // A note read before already has an owner; taking it here too would make two entries delete
    // it.
    SetDataNote(isNew ? static_cast<CDataNote*>(note) : nullptr);
}

// Recurses up to the root, which empties the path, and adds list names and numbers on the way
// back. A root numbered 1 whose list "A" holds entry 7 gives 1, A, 7. On 0 the path still holds
// what the ancestors added.
int CTreeEntry::CollectNotePath(CStringArray& path)
{
    if (m_Parent)
        m_Parent->CollectNotePath(path);
    else
        path.RemoveAll();
    if (m_ParentObArray && m_Parent)
        path.Add(m_Parent->GetChildListName(m_ParentObArray));
    CheckDataNote();
    if (!m_DataNote)
        return 0;
    path.Add(CString(QString::number(m_DataNote->GetNumber())));
    return 1;
}

int CTreeEntry::GetDataNoteId() const
{
    return m_DataNote ? m_DataNote->GetNumber() : 0;
}

// Compares both ancestor chains from the root down, without the entries themselves. Two entries in
// folder F below root R share R and F, giving 2; one of them compared with F gives 1.
int CTreeEntry::CountCommonAncestors(CTreeEntry* other)
{
    if (!other)
        return 0;
    auto ancestors = [](CTreeEntry* entry) {
        QList<CTreeEntry*> chain;
        for (CTreeEntry* parent = entry->GetParent(); parent; parent = parent->GetParent())
            chain.prepend(parent);
        return chain;
    };
    const QList<CTreeEntry*> mine = ancestors(this);
    const QList<CTreeEntry*> theirs = ancestors(other);
    int common = 0;
    while (common < mine.size() && common < theirs.size() && mine[common] == theirs[common])
        ++common;
    return common;
}

CTreeDocument* FindTreeDocument(CTreeEntry* entry)
{
    for (CTreeEntry* current = entry; current; current = current->GetParent()) {
        // Asks for the entry's own link, since GetDocument calls this function and would recurse
        // without end.
        if (CTreeDocument* document = current->GetOwnDocument())
            return document;
    }
    return nullptr;
}

int IsValidPointer(const void* pointer)
{
    if (!pointer)
        return 0;
    if (reinterpret_cast<quintptr>(pointer) == ~quintptr(0))
        return 0;
    return 1;
}

int IsInvalidPointer(const void* pointer)
{
    return pointer ? 0 : 1;
}
