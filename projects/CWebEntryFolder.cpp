/*
 * Implements a tree entry with a name and one list of child entries, and leaves what differs
 * between kinds of folder to Kind(): the child class, the list name, the menu numbers, the label
 * and where new children go. The list is made on demand, so m_Entries may be null, and methods
 * that may have to create it pass its address on. New children come from NewChild, whether a menu
 * command, a paste or AddChild asks for them. Name and children are saved as XML, while
 * SerializeName handles the name alone.
 */
#include "projects/CWebEntryFolder.h"

#include "folders/FolderTreeItem.h"
#include "folders/TextEntryProperties.h"
#include "platform/CArchive.h"
#include "platform/CCmdUI.h"
#include "platform/CRuntimeClass.h"
#include "platform/ClipboardFormats.h"
#include "platform/XmlDocument.h"
#include "projects/EntryMenu.h"
#include "projects/WebEntryArchive.h"
#include "projects/WebEntryTree.h"
#include "resources/StringTable.h"
#include "tree/TreeEntryClipboard.h"
#include "tree/TreeEntryXml.h"
#include "tree/XmlValues.h"

CWebEntryFolder::~CWebEntryFolder()
{
    DeleteChildList();
}

void CWebEntryFolder::DeleteChildList()
{
    DeleteWebEntryList(m_Entries);
}

bool CWebEntryFolder::HasChildren()
{
    return WebEntryListHasEntries(m_Entries);
}

// The schema comes before the name in both directions, and this order must stay the same or stored
// data is read at the wrong place. Reading also fills m_StoreVersion.
void CWebEntryFolder::SerializeName(CArchive& archive)
{
    if (archive.IsStoring()) {
        WriteWebSchema(archive, this);
        archive << m_Name;
        return;
    }
    ReadWebSchema(archive, this, m_StoreVersion);
    archive >> m_Name;
}

// The object is made through its runtime class and the cast is not checked, so childClass must
// name a class derived from CTreeEntry that supports dynamic creation.
CTreeEntry* CWebEntryFolder::NewChild() const
{
    return static_cast<CTreeEntry*>(Kind().childClass->CreateObject());
}

// When PreAccept refuses, the children are skipped too. Otherwise they are visited before the
// folder itself.
int CWebEntryFolder::Accept(CSpider* visitor)
{
    if (!PreAccept(visitor))
        return 0;
    AcceptWebEntryList(m_Entries, visitor);
    return CTreeEntry::Accept(visitor);
}

int CWebEntryFolder::AcceptChildren(CSpider* visitor)
{
    AcceptWebEntryList(m_Entries, visitor);
    return CTreeEntry::AcceptChildren(visitor);
}

void CWebEntryFolder::InsertChildrenIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* item, int flag)
{
    if (m_Entries)
        InsertListIntoTree(m_Entries, treeControl, item, flag);
}

void CWebEntryFolder::InsertIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* parentItem, int expand)
{
    PrepareForDisplay(treeControl, parentItem, expand);
    InsertFolderEntryItem(this, treeControl, parentItem, expand);
}

// The class is checked before NewChild makes an object, so a refused child costs nothing and gives
// null. The new object and the given child are both handed on, the latter as the source.
CTreeEntry* CWebEntryFolder::AddChild(CTreeEntry* child)
{
    if (!IsChildClass(child))
        return nullptr;
    return InsertWebEntryCopy(this, &m_Entries, NewChild(), child, Kind().appendNew);
}

CTreeEntry* CWebEntryFolder::GetPreviousShownChild(CTreeEntry* child)
{
    return PreviousShownWebEntry({m_Entries}, child);
}

CObArray* CWebEntryFolder::GetChildList(const CString& name)
{
    if (name != Kind().listName)
        return nullptr;
    // Asking for the right name creates an empty list, so the caller gets null only for another
    // name.
    if (!m_Entries)
        m_Entries = new CObArray;
    return m_Entries;
}

CString CWebEntryFolder::GetChildListName(CObArray* list)
{
    // The test for null is needed: before the first child m_Entries is null as well, and a null
    // argument would otherwise match it and get the list name.
    return list && list == m_Entries ? CString(Kind().listName) : CString();
}

QMenu* CWebEntryFolder::GetContextMenu()
{
    const UINT menu = Kind().menu;
    // The commands follow the menu number without a gap: menu 100 has the commands 101 to 104, and
    // the last of them inserts a new child.
    return BuildEntryMenu(m_ContextMenu, menu, {menu + 1, menu + 2, menu + 3, menu + 4});
}

void CWebEntryFolder::AttachDocument(CObject* object)
{
    CTreeEntry::AttachDocument(object);
    AttachDocumentToWebList(m_Entries, object);
}

int CWebEntryFolder::OnTreeCommand(UINT commandId)
{
    if (commandId == Kind().menu + 4)
        InsertNewWebEntry(this, &m_Entries, NewChild(), Kind().appendNew);
    else
        RunWebEntryCommand(this, Kind().menu, commandId);
    return 0;
}

int CWebEntryFolder::OnUpdateTreeCommand(UINT commandId, CCmdUI* commandState)
{
    // Only the insert command, 104 for menu 100, is answered here. The state object may be null,
    // and then the return value alone says that the command is known.
    if (commandId != Kind().menu + 4)
        return 0;
    if (commandState)
        commandState->Enable(TRUE);
    return 1;
}

// IsKindOf also accepts classes derived from the child class; a null object gives 0.
int CWebEntryFolder::IsChildClass(CObject* object)
{
    return object && object->IsKindOf(Kind().childClass) ? 1 : 0;
}

CString CWebEntryFolder::GetBezeichnung()
{
    return StringTableText(Kind().textId);
}

void CWebEntryFolder::ResetToDefaults()
{
    DeleteChildList();
    SetDataNote(nullptr);
}

// The description is built anew for each call and points at m_Name itself, so a value set through
// it lands directly in the member.
TextEntryProperties CWebEntryFolder::Properties()
{
    return TextEntryProperties{this, {{"Name", &m_Name}}, m_CurrentVersion, m_StoreVersion};
}

CString CWebEntryFolder::GetPropertyValue(const CString& name)
{
    return Properties().Get(name);
}

int CWebEntryFolder::SetPropertyValue(const CString& name, const CString& value)
{
    return Properties().Set(name, value) ? 1 : 0;
}

CString CWebEntryFolder::ReplacePlaceholders(const CString& text)
{
    return Properties().ReplacePlaceholders(text);
}

int CWebEntryFolder::WriteXml(TiXmlNode* parentNode, const CString& elementName)
{
    TiXmlElement* element = NewEntryElement(this, elementName);
    CTreeEntry::WriteXml(element, elementName);
    XmlWriteText(element, "Name", m_Name, CString());
    // Without a list no children are written. LoadFromXml looks under the same list name and can
    // create the list through its address.
    if (m_Entries)
        WriteChildListXml(element, m_Entries, Kind().listName);
    LinkXmlElement(parentNode, element);
    return 1;
}

int CWebEntryFolder::LoadFromXml(TiXmlElement* element, CTreeEntry* parent)
{
    if (!element)
        return 0;
    SetParentWhileLoading(parent);
    XmlReadText(element, "Name", m_Name, CString());
    LoadChildListFromXml(element, Kind().listName, &m_Entries, FindTreeDocument(this), this,
                         Kind().childClass);
    return 1;
}

int CWebEntryFolder::CanPaste(const QMimeData* data)
{
    if (!WebEntryViewsReady(this))
        return 0;
    int answer = 0;
    // The second offer is made only if the first does not settle the matter: children first, then
    // a folder of this kind.
    if (OffersWebEntry(
            this, data, [this] { return NewChild(); }, answer) ||
        OffersWebEntry(
            this, data, [this] { return NewFolder(); }, answer))
        return answer;
    return 0;
}

// A folder is tried first as a sibling, and only if that fails is the data taken as a child. The
// functions passed along delay making an object until one is wanted; appendChild affects the child
// alone.
bool CWebEntryFolder::PasteData(const QMimeData* data, bool appendChild)
{
    if (PasteWebSibling(data, this, [this] { return NewFolder(); }))
        return true;
    return PasteWebChild(
               data, this, &m_Entries, [this] { return NewChild(); }, appendChild) != nullptr;
}

int CWebEntryFolder::Paste(const QMimeData* data, DWORD /*effect*/, CTreeDocument* /*document*/)
{
    return data && PasteData(data, false) ? 1 : 0;
}

void CWebEntryFolder::PasteFromClipboard()
{
    const QMimeData* data = SystemClipboardData();
    // The menu takes the insert position from Kind(), whereas Paste passes false. Observers are
    // told only after something was pasted.
    if (data && PasteData(data, Kind().appendPastedFromMenu))
        NotifyObservers(this);
}

void CWebEntryFolder::CopyToClipboard()
{
    CopyEntryToClipboard(this);
}
